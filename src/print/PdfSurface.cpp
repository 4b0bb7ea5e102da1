#include "print/PdfSurface.h"

#include "base/FontNames.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPen>
#include <algorithm>

namespace {

constexpr double MmPerInch = 25.4;
constexpr double LineWidthMm = 0.2;
constexpr double DashMm = 2;
constexpr double DashGapMm = 1;
// Fine enough that no position is rounded to a visible step.
constexpr int Resolution = 1200;

double millimetresOf(double dots, int dotsPerInch)
{
    return dots * MmPerInch / dotsPerInch;
}

QPageLayout::Orientation pageOrientation(int orientation)
{
    return orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

std::unique_ptr<QPdfWriter> writerOn(QIODevice* device, const QPageSize& size, int orientation)
{
    auto writer = std::make_unique<QPdfWriter>(device);
    writer->setResolution(Resolution);
    // No margins: the painter's origin is the page's corner, the printable corner is added.
    writer->setPageLayout(QPageLayout(size, pageOrientation(orientation), QMarginsF()));
    return writer;
}

// The named family where it is installed, else its installed stand-ins. A family the font
// database lacks is not asked for: Qt would answer with a search of every installed font
// for stand-ins before it took the substitute, which made the first document of a run draw
// twice as long.
QStringList printedFamilies(const QString& name)
{
    if (!QFontDatabase::styles(name).isEmpty())
        return {name};
    QStringList installed;
    for (const QString& substitute : QFont::substitutes(name)) {
        if (!QFontDatabase::styles(substitute).isEmpty())
            installed.append(substitute);
    }
    return installed.isEmpty() ? QStringList{name} : installed;
}

}  // namespace

void installFontSubstitutes()
{
    const std::pair<QString, QString> substitutes[] = {
        {font::Japanese, font::JapaneseFace},
        {font::Latin, font::LatinFace},
    };
    for (const auto& [name, substitute] : substitutes) {
        if (!QFont::substitutes(name).contains(substitute))
            QFont::insertSubstitution(name, substitute);
    }
}

PdfSurface::PdfSurface(PdfDestination& destination) : destination_(destination)
{
    installFontSubstitutes();
}

PdfSurface::~PdfSurface()
{
    KillDoc();
}

void PdfSurface::openDocumentIfNone()
{
    if (state_ != State::Closed)
        return;
    const std::optional<PdfOutput> output = destination_.open(orientation(), documentName());
    if (!output) {
        state_ = State::Refused;
        return;
    }
    writer_ = writerOn(output->device, output->size, orientation());
    corner_ = output->printableCorner;
    state_ = painter_.begin(writer_.get()) ? State::Drawing : State::Broken;
}

QPaintDevice* PdfSurface::measuringDevice()
{
    if (painter_.isActive())
        return painter_.device();
    if (!measurer_) {
        static QBuffer nowhere;
        measurer_ = writerOn(&nowhere, QPageSize(QPageSize::A4), 1);
    }
    return measurer_.get();
}

QPointF PdfSurface::pointAt(double xMm, double yMm)
{
    return {mmToDots(corner_.x() + xMm), mmToDots(corner_.y() + yMm)};
}

double PdfSurface::mmToDots(double mm)
{
    return mm * measuringDevice()->logicalDpiX() / MmPerInch;
}

double PdfSurface::dotsToMm(double dots)
{
    return millimetresOf(dots, measuringDevice()->logicalDpiX());
}

QFont PdfSurface::currentFont() const
{
    const QString name = fontName();
    if (name != familiesOf_) {
        families_ = printedFamilies(name);
        familiesOf_ = name;
    }
    QFont font;
    font.setFamilies(families_);
    font.setPointSizeF(fontSize());
    font.setBold(fontBold());
    return font;
}

void PdfSurface::PrintText(const QString& text, bool endLine)
{
    openDocumentIfNone();
    const QFont font = currentFont();
    const QFontMetricsF metrics(font, measuringDevice());
    if (painter_.isActive() && !text.isEmpty()) {
        applyClip();
        painter_.setFont(font);
        painter_.setPen(QPen(Qt::black));
        painter_.drawText(pointAt(currentX(), currentY()) + QPointF(0, metrics.ascent()), text);
    }
    if (endLine) {
        // One line height is one em of the current font. The layouts were measured with a
        // Gothic face whose height is exactly one em; IPAPGothic's own height is 8% more,
        // which would push the MO insert's upper column into its usage line.
        setCurrentX(0);
        setCurrentY(currentY() + lineHeightMm(fontSize()));
    } else if (!text.isEmpty()) {
        // An advance still pending counts before this one.
        settleAdvance();
        pendingAdvance_ = PendingAdvance{metrics, text, measuringDevice()->logicalDpiX()};
    }
}

void PdfSurface::setCurrentX(double mm)
{
    pendingAdvance_.reset();
    penX_ = mm;
}

double PdfSurface::currentX() const
{
    settleAdvance();
    return penX_;
}

void PdfSurface::settleAdvance() const
{
    if (!pendingAdvance_)
        return;
    const PendingAdvance& pending = *pendingAdvance_;
    penX_ += millimetresOf(pending.metrics.horizontalAdvance(pending.text), pending.dotsPerInch);
    pendingAdvance_.reset();
}

double PdfSurface::TextWidth(const QString& text)
{
    return dotsToMm(QFontMetricsF(currentFont(), measuringDevice()).horizontalAdvance(text));
}

void PdfSurface::Line(double x1, double y1, double x2, double y2)
{
    openDocumentIfNone();
    if (!painter_.isActive())
        return;
    // A one-dot cosmetic pen is too fine on paper; widths and dashes are set in millimetres.
    QPen pen(Qt::black);
    pen.setWidthF(mmToDots(LineWidthMm));
    pen.setCapStyle(Qt::FlatCap);
    if (drawStyle() == 1)
        pen.setDashPattern({DashMm / LineWidthMm, DashGapMm / LineWidthMm});
    painter_.setPen(pen);
    applyClip();
    painter_.drawLine(pointAt(x1, y1), pointAt(x2, y2));
}

// A clip band cuts off what reaches beyond its left and right edges, the page's whole height.
void PdfSurface::applyClip()
{
    const std::optional<ClipBand> band = clip();
    if (!band) {
        painter_.setClipping(false);
        return;
    }
    const QRectF page = painter_.window();
    const double left = pointAt(band->left, 0).x();
    const double right = pointAt(band->right, 0).x();
    painter_.setClipRect(QRectF(left, page.top(), std::max(0.0, right - left), page.height()));
}

PrintPage PdfSurface::page()
{
    if (const std::optional<PrintPage> printer = destination_.pageOf(orientation()))
        return *printer;
    return PrintSurface::page();
}

bool PdfSurface::EndDoc()
{
    const State state = state_;
    if (state == State::Closed)
        return false;
    const bool written = state == State::Drawing && painter_.end();
    writer_.reset();
    state_ = State::Closed;
    if (state != State::Refused)
        return destination_.finish(written);
    destination_.abandon();
    return false;
}

void PdfSurface::NewPage()
{
    if (state_ == State::Closed)
        return;
    // A page that cannot be started leaves the document incomplete, which its end reports.
    if (state_ == State::Drawing && !writer_->newPage()) {
        painter_.end();
        state_ = State::Broken;
    }
    setCurrentX(0);
    setCurrentY(0);
}

void PdfSurface::KillDoc()
{
    if (state_ == State::Closed)
        return;
    if (painter_.isActive())
        painter_.end();
    writer_.reset();
    state_ = State::Closed;
    destination_.abandon();
}
