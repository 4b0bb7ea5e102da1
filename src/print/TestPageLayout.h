#pragma once

#include "print/PositionCorrection.h"

#include <QString>

class PrintSurface;
struct MntPara;

// The page that shows where a printer puts the layouts' positions: the outline of every
// label of the sheet and a crosshair at each label's top-left corner, where the layouts
// put them, and millimetre rulers along the top and left edges of the area the printer can
// print, numbered in millimetres from the paper's edge, with a caption. correction is the
// one the surface applies to every position, which the rulers undo so that they stay inside
// the printable area whatever it is.
void PrnTestPage(PrintSurface& surface, const MntPara& sheet, const QString& fontName, const QString& caption,
                 const PositionCorrection& correction = {});
