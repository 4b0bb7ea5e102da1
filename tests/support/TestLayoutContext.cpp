/*
 * Fills a LayoutContext from the caller's arguments, with a fixed font and callbacks that do
 * nothing.
 */
#include "TestLayoutContext.h"

LayoutContext testLayoutContext(PrintSurface& surface, const ListCells& cells,
                                const MntPara& sheet, int position, const QDateTime& now)
{
    // Designated initializers must follow the order in which LayoutContext declares its members,
    // so a reordering there has to be repeated here.
    return LayoutContext{.surface = surface,
                         .cells = cells,
                         .PrnFont = QStringLiteral("ＭＳ Ｐゴシック"),
                         .PrnPos = position,
                         .mntPara = sheet,
                         .now = now,
                         .showMessage = [](const QString&) {},
                         .closePaperDialog = [] {},
                         .documentEnded = {}};
}
