/*
 * Lays out the list as inserts for two kinds of disk case. Both layouts fit the title first, which
 * also opens the document, then print the title, the list columns, the usage line and the ruled
 * lines, and finally end the document and close the paper dialog. Positions and fonts are state of
 * the surface, so each step sets what the one before has changed.
 */
#include "print/CaseLayouts.h"

#include "print/LayoutContext.h"
#include "print/LayoutSteps.h"
#include "print/ListCells.h"
#include "base/PrintSurface.h"

namespace {

// Opens the document and fits the untrimmed title: the case inserts print it as it stands.
std::optional<int> openAndFitTitle(const LayoutContext& context, int largest, int smallest,
                                   double limitMm)
{
    // Text has to be printed before the title is measured, so a title that does not fit leaves an
    // open document for the caller to abandon.
    PrintSurface& surface = context.surface;
    layout::printSpaceLineAndHome(surface, context.PrnFont);
    surface.setFontName(context.PrnFont);
    surface.setFontBold(false);
    return layout::fitTitle(surface, context.cells.cellText(0), largest, smallest, limitMm);
}

void printTitleAt(PrintSurface& surface, const QString& title, float x, float y)
{
    surface.setCurrentX(x);
    surface.setCurrentY(y);
    surface.PrintText(title, true);
}

// After the title, the list is printed in the 9-point font from y downwards.
void startList(const LayoutContext& context, float y)
{
    // The space line sets 12 points and goes home to (0, 0), so the size and y must be set after
    // it. No x is needed: printColumns sets it for each cell.
    PrintSurface& surface = context.surface;
    layout::printSpaceLineAndHome(surface, context.PrnFont);
    surface.setFontName(context.PrnFont);
    surface.setFontSize(9);
    surface.setCurrentY(y);
}

void printUsageLine(const LayoutContext& context, float x, float y)
{
    const QString usage = context.cells.usageText();
    // Without usage text the time of printing is left out as well.
    if (usage.isEmpty())
        return;
    context.surface.setCurrentX(x);
    context.surface.setCurrentY(y);
    context.surface.PrintText(layout::usageLine(usage, context.now), true);
}

void drawLine(PrintSurface& surface, int style, float x1, float y1, float x2, float y2)
{
    // The style stays set on the surface after the line is drawn.
    surface.setDrawStyle(style);
    surface.Line(x1, y1, x2, y2);
}

}  // namespace

void PrnMoCase(const LayoutContext& context)
{
    PrintSurface& surface = context.surface;
    constexpr float x = 0;
    constexpr float y = 18;
    // Must come before openAndFitTitle, which opens the document: a new orientation applies to the
    // next one.
    surface.setOrientation(2);
    surface.setScaleMode(6);
    // The fitted size is kept because the list changes the font to 9 points before the title is
    // printed a second time.
    const auto fittedSize = openAndFitTitle(context, 12, 8, 86);
    if (!fittedSize) {
        // The page holds nothing but the opening space: abandoned, no blank sheet is printed.
        context.showMessage(layout::TitleTooLong);
        surface.KillDoc();
        surface.EndDoc();
        return;
    }
    const QString title = context.cells.cellText(0);
    printTitleAt(surface, title, x, y);

    startList(context, y + 8);
    // 23 rows in two columns: cells 1 to 23 on the left, 24 to 46 on the right.
    layout::printColumns(surface, context.cells, 23, {{x, 1}, {x + 45, 24}});
    surface.setCurrentY(y + 96);
    layout::printColumns(surface, context.cells, 28, {{x, 47}, {x + 45, 77}});
    printUsageLine(context, 10, y + 84);

    // The title again in the lower strip, at x 0 where the last line end left it.
    surface.setFontSize(*fittedSize);
    // With y at 18 this is 108, between the lines drawn at 107.5 and 113.5.
    surface.setCurrentY(y + 90);
    surface.PrintText(title, true);

    drawLine(surface, 0, 86, 0, 86, 200);
    for (const float lineY : {y - 10, y - 4, y + 89.5f, y + 95.5f})
        drawLine(surface, 1, 0, lineY, 86, lineY);
    // Set while the document is still open, so it counts for the next printout and not for this
    // one.
    surface.setOrientation(1);
    layout::endDocument(context);
    context.closePaperDialog();
}

void PrnCdCase(const LayoutContext& context)
{
    PrintSurface& surface = context.surface;
    constexpr float x = 0;
    constexpr float y = 0;
    surface.setScaleMode(6);
    // The size itself is not kept, as the title is printed once, while the font still has it.
    if (!openAndFitTitle(context, 24, 10, 113)) {
        context.showMessage(layout::TitleTooLong);
        surface.KillDoc();
        surface.EndDoc();
        return;
    }
    printTitleAt(surface, context.cells.cellText(0), x, y);

    startList(context, y + 12);
    // 28 rows in three columns take cells 1 to 84; the 30 rows of the second block take 85 to 174,
    // the last list cell.
    layout::printColumns(surface, context.cells, 28, {{x, 1}, {x + 40, 29}, {x + 80, 57}});
    // The first block has moved y down, so the second goes back to the same top edge.
    surface.setCurrentY(y + 12);
    layout::printColumns(surface, context.cells, 30,
                         {{x + 122, 85}, {x + 162, 115}, {x + 202, 145}});
    printUsageLine(context, 50, 110);

    drawLine(surface, 0, 0, 117, 241, 117);
    drawLine(surface, 0, 241, 0, 241, 117);
    drawLine(surface, 1, 119, 0, 119, 117);
    surface.setDrawStyle(0);
    surface.setOrientation(1);
    layout::endDocument(context);
    context.closePaperDialog();
}
