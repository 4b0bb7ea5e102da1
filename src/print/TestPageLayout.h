#pragma once

#include <QString>

class PrintSurface;
struct MntPara;

// The page that shows where a printer puts the layouts' positions: the outline of every
// label of the sheet, a crosshair at each label's top-left corner, and millimetre rulers
// along the top and left edges from the corner the positions count from, with a caption.
void PrnTestPage(PrintSurface& surface, const MntPara& sheet, const QString& fontName, const QString& caption);
