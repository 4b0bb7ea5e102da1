#pragma once

#include "templates/LabelTemplate.h"

#include <QByteArray>
#include <QString>
#include <vector>

// One layout of a template as its file writes it, in millimetres.
struct TemplateLayout {
    int nx = 1;
    int ny = 1;
    double x0 = 0;
    double y0 = 0;
    double dx = 0;
    double dy = 0;
};

// A template as one file holds it: an equivalent names another part of the same brand and
// carries nothing else that counts.
struct TemplateEntry {
    QString brand;
    QString part;
    QString equiv;
    QString description;
    QString paperId;
    double paperWidthMm = 0;  // given for paper "Other" only
    double paperHeightMm = 0;
    LabelShape shape = LabelShape::Rectangle;
    double labelWidthMm = 0;
    double labelHeightMm = 0;
    double cornerRadiusMm = 0;
    std::vector<TemplateLayout> layouts;
};

struct TemplateFileContents {
    std::vector<TemplateEntry> templates;
    int skipped = 0;          // templates left out for a malformed or missing value
    bool damaged = false;     // the XML itself broke off; what came before it is kept
};

// Reads a templates file. A template with a malformed value (an empty x0, a unit without a
// number, a missing attribute) is skipped whole; the others are kept.
TemplateFileContents readTemplateFile(const QByteArray& xml);
