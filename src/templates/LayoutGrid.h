#pragma once

#include "templates/LabelTemplate.h"
#include "templates/TemplateFile.h"

#include <optional>
#include <vector>

// The one regular grid that a template's layouts make together: a single layout as it is,
// several when their labels fill one grid of equal steps (layouts that repeat each other
// count once). Nothing when they do not, or when they hold more labels than any sheet.
std::optional<TemplateGrid> gridOfLayouts(const std::vector<TemplateLayout>& layouts);
