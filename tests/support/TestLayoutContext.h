#pragma once

#include "print/LayoutContext.h"

#include <QDateTime>

// The context a layout runs in for a test or a picture: the surface, the cells and the
// sheet, in the program's print font at the position and time given; its messages and
// paper-dialog closes go nowhere until the caller sets its own.
LayoutContext testLayoutContext(PrintSurface& surface, const ListCells& cells,
                                const MntPara& sheet, int position, const QDateTime& now);
