#include "print/LabelLayout.h"

#include "filelist/UsageText.h"
#include "print/LayoutContext.h"
#include "print/LayoutSteps.h"
#include "print/ListCells.h"
#include "base/PrintSurface.h"
#include "sheets/SheetRule.h"
#include "text/KeyValueLine.h"

#include <algorithm>

namespace {

// Disks above this size print the closing title in the title's own size right below the list.

struct LabelOrigin {
    float x;
    float y;
};

// 1 where the sheet's label room holds the layout; else the one factor by which every
// distance from the origin and every font size shrinks so that the layout fits the room.
double layoutScale(const MntPara& sheet)
{
    const LabelRoom room = labelRoom(sheet);
    return std::min({1.0, room.width / kLabelLayoutWidthMm, room.height / kLabelLayoutHeightMm});
}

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

void printClosingTitle(const LayoutContext& context, LabelOrigin origin, double fittedSize,
                       const QString& title, double scale)
{
    PrintSurface& surface = context.surface;
    if (context.DiskAll > LargeDiskBytes) {
        surface.setFontSize(fittedSize);
        surface.setCurrentX(origin.x);
    } else {
        surface.setFontSize(8 * scale);
        surface.setCurrentX(origin.x);
        surface.setCurrentY(origin.y + float(52.5 * scale));
    }
    // In 8 points a title that fitted only in 7 is wider than the title; it stops at the
    // label's edge as the cells do.
    surface.setClip(ClipBand{origin.x, origin.x + context.mntPara.LblWidth});
    surface.PrintText(title, true);
    surface.setClip(std::nullopt);
}

}  // namespace

QString labelTitle(const QString& titleCell)
{
    return trimBlanks(titleCell);
}

std::optional<int> fittedLabelTitle(PrintSurface& surface, const QString& fontName, const QString& title,
                                    const MntPara& sheet)
{
    const double scale = layoutScale(sheet);
    surface.setFontName(fontName);
    surface.setFontSize(12 * scale);
    surface.setFontBold(false);
    // A title wider than its label would run onto the next one.
    const double limit = std::min(kLabelLayoutWidthMm * scale, double(sheet.LblWidth));
    return layout::fitTitle(surface, title, 12, 7, limit, scale);
}

void drawLabel(const LayoutContext& context, int fittedSize)
{
    PrintSurface& surface = context.surface;
    const LabelOrigin origin = labelOrigin(context);
    const double scale = layoutScale(context.mntPara);
    const QString title = labelTitle(context.cells.cellText(0));
    surface.setFontName(context.PrnFont);
    surface.setFontBold(false);
    surface.setFontSize(fittedSize * scale);
    surface.setCurrentX(origin.x);
    surface.setCurrentY(origin.y);
    surface.PrintText(title, true);

    layout::printSpaceLineAndHome(surface, context.PrnFont);
    surface.setFontName(context.PrnFont);
    surface.setFontSize(9 * scale);
    surface.setCurrentY(origin.y + float(6 * scale));
    // Each cell stops at its column's edge, so a long one cannot run into its neighbour.
    const float middle = origin.x + float(35 * scale);
    const float right = origin.x + context.mntPara.LblWidth;
    layout::printColumns(surface, context.cells, 13,
                         {{origin.x, 1, ClipBand{origin.x, middle}}, {middle, 14, ClipBand{middle, right}}});

    printClosingTitle(context, origin, fittedSize * scale, title, scale);
}

void PrnLabel(const LayoutContext& context)
{
    if (const Unusable refused = unusableSheet(context.mntPara); refused != Unusable::None) {
        context.showMessage(unusableSentence(refused));
        return;
    }
    PrintSurface& surface = context.surface;
    surface.setOrientation(1);
    surface.setScaleMode(6);
    surface.setFontBold(false);
    layout::printSpaceLineAndHome(surface, context.PrnFont);

    const QString title = labelTitle(context.cells.cellText(0));
    const auto fittedSize = fittedLabelTitle(surface, context.PrnFont, title, context.mntPara);
    if (!fittedSize) {
        context.showMessage(layout::TitleTooLong);
        // The page holds only the leading space; left open, the next printout would land on it.
        surface.KillDoc();
        return;
    }
    drawLabel(context, *fittedSize);
    layout::endDocument(context);
}
