#pragma once

struct LayoutContext;

// How far the label layout's marks reach right of and below its origin at full size: the
// title's width limit, and the foot of the 8-point closing title 52.5 mm down, its
// descenders included. A sheet whose label room is smaller gets the layout shrunk to fit.
inline constexpr double kLabelLayoutWidthMm = 66;
inline constexpr double kLabelLayoutHeightMm = 56.5;

// Prints the title and the first 26 list cells on the label at PrnPos of the current
// sheet, and ends the document; a title too wide even at 7 points, or a sheet the sheet
// rule refuses, gives a message instead.
void PrnLabel(const LayoutContext& context);
