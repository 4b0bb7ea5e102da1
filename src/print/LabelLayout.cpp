#include "print/LabelLayout.h"

#include "filelist/UsageText.h"
#include "print/LayoutContext.h"
#include "print/LayoutSteps.h"
#include "print/ListCells.h"
#include "base/PrintSurface.h"
#include "text/KeyValueLine.h"

#include <algorithm>

namespace {

constexpr double TitleLimitMm = 66;
// Disks above this size print the closing title in the title's own size right below the list.

struct LabelOrigin {
    float x;
    float y;
};

// Counts positions row by row across the grid's columns, in single precision as the sheet
// values are held.
LabelOrigin labelOrigin(const LayoutContext& context)
{
    const int columns = std::max(1, context.columns);
    const MntPara& sheet = context.mntPara;
    const auto column = float(context.PrnPos % columns);
    const auto row = float(context.PrnPos / columns);
    return {sheet.LeftMargin - 1.0f + column * (sheet.LblWidth + sheet.GapX),
            sheet.TopMargin - 2.0f + row * (sheet.LblHeight + sheet.GapY)};
}

void printClosingTitle(const LayoutContext& context, LabelOrigin origin, int fittedSize,
                       const QString& title)
{
    PrintSurface& surface = context.surface;
    if (context.DiskAll > LargeDiskBytes) {
        surface.setFontSize(fittedSize);
        surface.setCurrentX(origin.x);
    } else {
        surface.setFontSize(8);
        surface.setCurrentX(origin.x);
        surface.setCurrentY(origin.y + 52.5f);
    }
    surface.PrintText(title, true);
}

}  // namespace

void PrnLabel(const LayoutContext& context)
{
    PrintSurface& surface = context.surface;
    surface.setOrientation(1);
    surface.setScaleMode(6);
    const LabelOrigin origin = labelOrigin(context);
    surface.setFontBold(false);
    layout::printSpaceLineAndHome(surface, context.PrnFont);

    const QString title = trimBlanks(context.cells.cellText(0));
    surface.setFontName(context.PrnFont);
    surface.setFontSize(12);
    surface.setFontBold(false);
    // A title wider than its label would run onto the next one.
    const double limit = std::min(TitleLimitMm, double(context.mntPara.LblWidth));
    const auto fittedSize = layout::fitTitle(surface, title, 12, 7, limit);
    if (!fittedSize) {
        context.showMessage(layout::TitleTooLong);
        // The page holds only the leading space; left open, the next printout would land on it.
        surface.KillDoc();
        return;
    }
    surface.setCurrentX(origin.x);
    surface.setCurrentY(origin.y);
    surface.PrintText(title, true);

    layout::printSpaceLineAndHome(surface, context.PrnFont);
    surface.setFontName(context.PrnFont);
    surface.setFontSize(9);
    surface.setCurrentY(origin.y + 6.0f);
    // Each cell stops at its column's edge, so a long one cannot run into its neighbour.
    const float middle = origin.x + 35.0f;
    const float right = origin.x + context.mntPara.LblWidth;
    layout::printColumns(surface, context.cells, 13,
                         {{origin.x, 1, ClipBand{origin.x, middle}}, {middle, 14, ClipBand{middle, right}}});

    printClosingTitle(context, origin, *fittedSize, title);
    layout::endDocument(context);
}
