#include "print/PreviewSurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>

namespace {

// As the printer draws them: lines 0.2 mm wide, dashes of 2 mm with gaps of 1 mm.
constexpr double kLineWidthMm = 0.2;
constexpr double kDashMm = 2;
constexpr double kDashGapMm = 1;
constexpr double kMmPerInch = 25.4;

QPen strokePen(int drawStyle)
{
    QPen pen(Qt::black);
    pen.setWidthF(kLineWidthMm);
    pen.setCapStyle(Qt::FlatCap);
    // Qt counts dash lengths in pen widths: 2 / 0.2 gives a dash of 10 widths, 1 / 0.2 a gap of 5.
    if (drawStyle == 1)
        pen.setDashPattern({kDashMm / kLineWidthMm, kDashGapMm / kLineWidthMm});
    return pen;
}

// A font whose em is the given points' height in the painter's millimetres.
QFont fontInMm(const PreviewSurface::Text& text, const QPaintDevice& device)
{
    QFont font(text.fontName);
    // Qt turns points into units by dpi / 72, so the dpi cancels out: 10 points at 96 dpi become
    // 2.65, drawn 3.53 units high, which is 10 points in millimetres.
    font.setPointSizeF(text.fontSize * kMmPerInch / device.logicalDpiY());
    font.setBold(text.bold);
    return font;
}

}  // namespace

PreviewSurface::PreviewSurface(PrintSurface& printer) : printer_(printer) {}

void PreviewSurface::openIfNone()
{
    if (drawn_)
        return;
    drawn_ = true;
    page_ = page();
}

PrintPage PreviewSurface::page()
{
    // The printer answers for its own orientation, so it is turned for the question and turned
    // back.
    const int before = printer_.orientation();
    printer_.setOrientation(orientation());
    const PrintPage page = printer_.page();
    printer_.setOrientation(before);
    return page;
}

double PreviewSurface::LineHeight()
{
    const double size = printer_.fontSize();
    printer_.setFontSize(fontSize());
    const double height = printer_.LineHeight();
    printer_.setFontSize(size);
    return height;
}

double PreviewSurface::TextWidth(const QString& text)
{
    const QString name = printer_.fontName();
    const double size = printer_.fontSize();
    const bool bold = printer_.fontBold();
    printer_.setFontName(fontName());
    printer_.setFontSize(fontSize());
    printer_.setFontBold(fontBold());
    const double width = printer_.TextWidth(text);
    printer_.setFontName(name);
    printer_.setFontSize(size);
    printer_.setFontBold(bold);
    return width;
}

void PreviewSurface::PrintText(const QString& text, bool endLine)
{
    openIfNone();
    if (keeps() && !text.isEmpty())
        texts_.push_back({text, currentX(), currentY(), fontName(), fontSize(), fontBold(), clip(), pages_ - 1});
    if (endLine) {
        setCurrentX(0);
        setCurrentY(currentY() + LineHeight());
    } else {
        setCurrentX(currentX() + TextWidth(text));
    }
}

void PreviewSurface::Line(double x1, double y1, double x2, double y2)
{
    openIfNone();
    if (keeps())
        strokes_.push_back({x1, y1, x2, y2, drawStyle(), clip(), pages_ - 1});
}

void PreviewSurface::KillDoc()
{
    if (!keeps())
        return;
    texts_.clear();
    strokes_.clear();
    pages_ = 1;
    ended_ = drawn_;
}

void PreviewSurface::NewPage()
{
    if (!drawn_ || !keeps())
        return;
    ++pages_;
    setCurrentX(0);
    setCurrentY(0);
}

void PreviewSurface::paint(QPainter& painter, double pixelsPerMm, int page) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(pixelsPerMm, pixelsPerMm);
    painter.fillRect(QRectF(0, 0, page_.width, page_.height), Qt::white);
    QPen area(QColor(0, 120, 215));
    area.setWidthF(0);
    painter.setPen(area);
    painter.drawRect(QRectF(page_.printableLeft, page_.printableTop, page_.printableWidth, page_.printableHeight));
    painter.translate(page_.printableLeft, page_.printableTop);
    const QRectF printable(0, 0, page_.printableWidth, page_.printableHeight);
    // Nothing prints beyond the printable area, nor beyond a band the layout cuts off at.
    const auto clipTo = [&](const std::optional<ClipBand>& band) {
        painter.setClipRect(printable);
        if (band)
            painter.setClipRect(QRectF(band->left, printable.top(), std::max(0.0, band->right - band->left),
                                       printable.height()),
                                Qt::IntersectClip);
    };
    for (const Stroke& stroke : strokes_) {
        if (stroke.page != page)
            continue;
        clipTo(stroke.clip);
        painter.setPen(strokePen(stroke.drawStyle));
        painter.drawLine(QPointF(stroke.x1, stroke.y1), QPointF(stroke.x2, stroke.y2));
    }
    painter.setPen(Qt::black);
    for (const Text& text : texts_) {
        if (text.page != page)
            continue;
        clipTo(text.clip);
        const QFont font = fontInMm(text, *painter.device());
        painter.setFont(font);
        const double ascent = QFontMetricsF(font, painter.device()).ascent();
        painter.drawText(QPointF(text.x, text.y + ascent), text.text);
    }
    painter.restore();
}
