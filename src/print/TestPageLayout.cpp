#include "print/TestPageLayout.h"

#include "base/PrintSurface.h"
#include "print/SheetOutlines.h"

#include <algorithm>
#include <cmath>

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

// Where a point of the paper lies in the surface's positions.
class PaperFrame {
public:
    PaperFrame(const PrintPage& page, Shift shift) : page_(page), shift_(shift) {}

    double x(double paperMm) const { return paperMm - page_.printableLeft - shift_.x; }
    double y(double paperMm) const { return paperMm - page_.printableTop - shift_.y; }
    double left() const { return page_.printableLeft; }
    double top() const { return page_.printableTop; }
    double right() const { return page_.printableLeft + page_.printableWidth; }
    double bottom() const { return page_.printableTop + page_.printableHeight; }

private:
    PrintPage page_;
    Shift shift_;
};

// The first millimetre ticked from an edge: the paper's edge itself is no tick of its own.
int firstTick(double edgeMm)
{
    return std::max(1, int(std::ceil(edgeMm)));
}

void number(PrintSurface& surface, int mm, double x, double y)
{
    surface.setCurrentX(x);
    surface.setCurrentY(y);
    surface.PrintText(QString::number(mm), false);
}

// The top ruler on the printable area's top edge: a tick at each whole millimetre of the
// paper within it, and a number wherever it fits inside.
void topRuler(PrintSurface& surface, const PaperFrame& frame)
{
    const double edge = frame.y(frame.top());
    surface.Line(frame.x(frame.left()), edge, frame.x(frame.right()), edge);
    for (int mm = firstTick(frame.left()); mm <= int(std::floor(frame.right())); ++mm) {
        surface.Line(frame.x(mm), edge, frame.x(mm), edge + tickLength(mm));
        const QString text = QString::number(mm);
        if (mm % 10 == 0 && mm + 0.5 + surface.TextWidth(text) <= frame.right())
            number(surface, mm, frame.x(mm) + 0.5, edge + 2);
    }
}

void leftRuler(PrintSurface& surface, const PaperFrame& frame)
{
    const double edge = frame.x(frame.left());
    surface.Line(edge, frame.y(frame.top()), edge, frame.y(frame.bottom()));
    for (int mm = firstTick(frame.top()); mm <= int(std::floor(frame.bottom())); ++mm) {
        surface.Line(edge, frame.y(mm), edge + tickLength(mm), frame.y(mm));
        if (mm % 10 == 0 && mm + 0.3 + surface.LineHeight() <= frame.bottom())
            number(surface, mm, edge + 2, frame.y(mm) + 0.3);
    }
}

}  // namespace

void PrnTestPage(PrintSurface& surface, const MntPara& sheet, const QString& fontName, const QString& caption,
                 const PositionCorrection& correction)
{
    surface.setOrientation(1);
    surface.setScaleMode(6);
    surface.setDrawStyle(0);
    surface.setFontName(fontName);
    surface.setFontBold(false);
    surface.setFontSize(9);
    surface.setCurrentX(0);
    surface.setCurrentY(0);
    const PrintPage page = surface.page();
    const PaperFrame frame(page, shiftOf(correction, page));
    surface.setFontSize(6);
    topRuler(surface, frame);
    leftRuler(surface, frame);
    for (const QRectF& label : sheetLabels(sheet, page.width, page.height)) {
        outline(surface, label);
        crosshair(surface, label.left(), label.top());
    }
    surface.setFontSize(9);
    surface.setCurrentX(frame.x(frame.left() + 12));
    surface.setCurrentY(frame.y(frame.top() + 6));
    surface.PrintText(caption, true);
    surface.EndDoc();
}
