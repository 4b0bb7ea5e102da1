#pragma once

#include <QString>
#include <optional>

class PrintSurface;
struct LayoutContext;
struct MntPara;

// How far the label layout's marks reach right of and below its origin at full size: the
// title's width limit, and the foot of the 8-point closing title 52.5 mm down, its
// descenders included. A sheet whose label room is smaller gets the layout shrunk to fit.
inline constexpr double kLabelLayoutWidthMm = 66;
inline constexpr double kLabelLayoutHeightMm = 56.5;

// Prints the title and the first 26 list cells on the label at PrnPos of the current
// sheet, and ends the document; a title too wide even at 7 points, or a sheet the sheet
// rule refuses, gives a message instead.
void PrnLabel(const LayoutContext& context);

// The title line as a label prints it: without its leading and trailing blanks.
QString labelTitle(const QString& titleCell);

// The size, 12 down to 7 points, at which the title fits a label of the sheet, measured on
// the surface in the font; none when it is too wide even at 7. The font is left at the last
// size tried.
std::optional<int> fittedLabelTitle(PrintSurface& surface, const QString& fontName, const QString& title,
                                    const MntPara& sheet);

// Draws the title in its fitted size and the first 26 cells on the label at PrnPos of the
// document already open; the document stays open.
void drawLabel(const LayoutContext& context, int fittedSize);
