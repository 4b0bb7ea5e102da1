#pragma once

#include "startup/MntPara.h"
#include "templates/LabelTemplate.h"

#include <QString>

// The sheet record of a usable template: the margins are the grid's distance from the
// paper's corner, the gaps the steps less the label's size (none along a single column or
// row), the counts those of the grid.
MntPara sheetOfTemplate(const LabelTemplate& label);

// The name a template proposes for its sheet, "Hisago-ELM006"; every character the sheet
// name dialog would refuse (the forbidden eleven, control characters, characters CP932
// lacks) becomes "_".
QString sheetNameOfTemplate(const LabelTemplate& label);
