/*
 * Draws a test page: rulers along the top and left edges, the outline of each label with a cross
 * on its top-left corner, and a caption. PrnTestPage sets the surface up first, since the page
 * size and all the drawing depend on it, and ends the document itself.
 */
#include "print/TestPageLayout.h"

#include "base/PrintSurface.h"
#include "print/SheetOutlines.h"

namespace {

constexpr double kCrossArmMm = 4;

void outline(PrintSurface& surface, const QRectF& box)
{
    surface.Line(box.left(), box.top(), box.right(), box.top());
    surface.Line(box.right(), box.top(), box.right(), box.bottom());
    surface.Line(box.right(), box.bottom(), box.left(), box.bottom());
    surface.Line(box.left(), box.bottom(), box.left(), box.top());
}

void crosshair(PrintSurface& surface, double x, double y)
{
    surface.Line(x - kCrossArmMm, y, x + kCrossArmMm, y);
    surface.Line(x, y - kCrossArmMm, x, y + kCrossArmMm);
}

// A tick each millimetre, longer each 5 and numbered each 10.
double tickLength(int mm)
{
    // Tens are tested first because they are multiples of 5 too: 20 gives 4, 15 gives 2.5 and 7
    // gives 1.5.
    return mm % 10 == 0 ? 4 : mm % 5 == 0 ? 2.5 : 1.5;
}

void number(PrintSurface& surface, int mm, double x, double y)
{
    surface.setCurrentX(x);
    surface.setCurrentY(y);
    surface.PrintText(QString::number(mm), false);
}

void rulers(PrintSurface& surface, double width, double height)
{
    surface.setFontSize(6);
    surface.Line(0, 0, width, 0);
    surface.Line(0, 0, 0, height);
    // The width is cut to whole millimetres, so a page 215.9 wide has its last tick at 215.
    for (int mm = 1; mm <= int(width); ++mm) {
        surface.Line(mm, 0, mm, tickLength(mm));
        if (mm % 10 == 0)
            number(surface, mm, mm + 0.5, 2);
    }
    for (int mm = 1; mm <= int(height); ++mm) {
        surface.Line(0, mm, tickLength(mm), mm);
        if (mm % 10 == 0)
            number(surface, mm, 2, mm + 0.3);
    }
}

}  // namespace

void PrnTestPage(PrintSurface& surface, const MntPara& sheet, const QString& fontName, const QString& caption)
{
    // Set before page() is asked, as the page's width and height depend on the orientation.
    surface.setOrientation(1);
    surface.setScaleMode(6);
    surface.setDrawStyle(0);
    surface.setFontName(fontName);
    surface.setFontBold(false);
    surface.setFontSize(9);
    surface.setCurrentX(0);
    surface.setCurrentY(0);
    const PrintPage page = surface.page();
    rulers(surface, page.width, page.height);
    for (const QRectF& label : sheetLabels(sheet, page.width, page.height)) {
        outline(surface, label);
        crosshair(surface, label.left(), label.top());
    }
    // rulers() has left the size at 6.
    surface.setFontSize(9);
    // Clear of both rulers, whose ticks reach in 4 at most.
    surface.setCurrentX(12);
    surface.setCurrentY(6);
    surface.PrintText(caption, true);
    surface.EndDoc();
}
