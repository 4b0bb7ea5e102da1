#pragma once

#include "sheets/record/MntPara.h"
#include "templates/LabelTemplate.h"
#include "templates/TemplateLibrary.h"

#include <QString>

// What a product's sheet keeps clear inside each label, all round, in mm.
inline constexpr double kProductInsetMm = 1;

// The sheet record of a usable template, placing the label layout inside each label: the
// layout's origin (1 mm left of and 2 mm above the record's corner) lands kProductInsetMm
// inside the label's corner, and the record's label ends kProductInsetMm inside the
// label's right and bottom edges. The gaps take what the record's label leaves of each
// step (none along a single column or row), so every label stays where the product has it;
// the counts are those of the grid.
MntPara sheetOfTemplate(const LabelTemplate& label);

// Marks each usable template whose sheet the sheet rule refuses with the rule's reason,
// and counts again.
void refuseUnusableSheets(TemplateLibrary& library);

// The name a template proposes for its sheet, "Hisago-ELM006"; every character the sheet
// name dialog would refuse (the forbidden eleven, control characters, characters CP932
// lacks) becomes "_".
QString sheetNameOfTemplate(const LabelTemplate& label);
