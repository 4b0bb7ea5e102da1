#include "print/QtPrintSurface.h"

#include "base/FontNames.h"
#include "print/PdfDocumentFile.h"
#include "print/PrintQueue.h"
#include "print/PrinterSetupDialog.h"
#include "startup/Clock.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPen>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <algorithm>

namespace {

constexpr double MmPerInch = 25.4;
constexpr double LineWidthMm = 0.2;
constexpr double DashMm = 2;
constexpr double DashGapMm = 1;

// The fonts the sheets and history name, printed with the metric stand-ins this system has.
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

QPageLayout::Orientation pageOrientation(int orientation)
{
    return orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The corner of the area the driver can print, in millimetres from the page's top-left
// corner. The driver reports the margins of the upright sheet; the print system turns a
// landscape page a quarter turn counter-clockwise onto it, so the sheet's bottom margin
// is then the page's left one and its left margin the page's top one.
QPointF printableCorner(const QPrinter& printer)
{
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF margins = layout.minimumMargins();
    if (layout.orientation() == QPageLayout::Landscape)
        return {margins.bottom(), margins.left()};
    return {margins.left(), margins.top()};
}

}  // namespace

QtPrintSurface::QtPrintSurface(const QString& programFolder, const Clock& clock, Message message)
    : programFolder_(programFolder), clock_(clock), message_(std::move(message))
{
    installFontSubstitutes();
}

QtPrintSurface::~QtPrintSurface()
{
    KillDoc();
}

QPrinter& QtPrintSurface::printer()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        followDefaultQueue(*printer_);
    }
    return *printer_;
}

// Until the printer setup chooses, documents go to the system's default queue (the first
// one when none is the default) on that queue's default paper.
void QtPrintSurface::followDefaultQueue(QPrinter& printer)
{
    QPrinterInfo queue = QPrinterInfo::defaultPrinter();
    if (queue.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
        queue = QPrinterInfo::availablePrinters().constFirst();
    if (queue.isNull())
        return;
    printer.setPrinterName(queue.printerName());
    printer.setPageSize(queue.defaultPageSize());
}

void QtPrintSurface::setUpPrinter(QWidget* over)
{
    if (!printerChosen_)
        followDefaultQueue(printer());
    if (runPrinterSetupDialog(printer(), over))
        printerChosen_ = true;
}

QPrinter& QtPrintSurface::pageWriter()
{
    if (!pageWriter_) {
        pageWriter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        pageWriter_->setOutputFormat(QPrinter::PdfFormat);
    }
    return *pageWriter_;
}

bool QtPrintSurface::printsToPdf() const
{
    return !printerChosen_ && QPrinterInfo::availablePrinters().isEmpty();
}

void QtPrintSurface::openDocumentIfNone()
{
    if (document_ != Document::None)
        return;
    if (printsToPdf())
        beginOnPdf();
    else
        beginOnQueue();
}

void QtPrintSurface::beginOnQueue()
{
    QPrinter& queue = printer();
    if (!printerChosen_)
        followDefaultQueue(queue);
    queue.setPageOrientation(pageOrientation(orientation()));
    document_ = Document::Unwritable;
    if (!print_queue::acceptsJobs(queue.printerName())) {
        refuse();
        return;
    }
    jobFile_ = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("miltena-job-XXXXXX.pdf")));
    if (!jobFile_->open()) {
        refuse();
        return;
    }
    // The page is drawn from its very corner; positions add the printable corner.
    QPrinter& writer = pageWriter();
    writer.setPageLayout(queue.pageLayout());
    writer.setFullPage(true);
    writer.setOutputFileName(jobFile_->fileName());
    corner_ = printableCorner(queue);
    if (!painter_.begin(&writer)) {
        refuse();
        return;
    }
    document_ = Document::Queue;
}

void QtPrintSurface::refuse()
{
    jobFile_.reset();
    message_(QStringLiteral("印刷できません。\n") + printer().printerName(), true);
}

void QtPrintSurface::beginOnPdf()
{
    pdfFile_ = std::make_unique<PdfDocumentFile>(programFolder_);
    document_ = Document::Unwritable;
    if (!pdfFile_->create())
        return;
    QPrinter& writer = pageWriter();
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), pageOrientation(orientation()),
                                     QMarginsF()));
    writer.setFullPage(true);
    writer.setOutputFileName(pdfFile_->temporaryPath());
    // A PDF has no unprintable border: positions count from the page's corner.
    corner_ = QPointF();
    if (painter_.begin(&writer))
        document_ = Document::Pdf;
}

QPaintDevice* QtPrintSurface::measuringDevice()
{
    if (painter_.isActive())
        return painter_.device();
    // Without a document the printer list is not asked again: widths in millimetres hardly
    // depend on the device.
    return &pageWriter();
}

QPointF QtPrintSurface::pointAt(double xMm, double yMm)
{
    return {mmToDots(corner_.x() + xMm), mmToDots(corner_.y() + yMm)};
}

double QtPrintSurface::mmToDots(double mm)
{
    return mm * measuringDevice()->logicalDpiX() / MmPerInch;
}

double QtPrintSurface::dotsToMm(double dots)
{
    return dots * MmPerInch / measuringDevice()->logicalDpiX();
}

QFont QtPrintSurface::currentFont() const
{
    QFont font(fontName());
    font.setPointSizeF(fontSize());
    font.setBold(fontBold());
    return font;
}

double lineHeightMm(double points)
{
    return points * 25.4 / 72.0;
}

void QtPrintSurface::PrintText(const QString& text, bool endLine)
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
    } else {
        setCurrentX(currentX() + dotsToMm(metrics.horizontalAdvance(text)));
    }
}

double QtPrintSurface::TextWidth(const QString& text)
{
    return dotsToMm(QFontMetricsF(currentFont(), measuringDevice()).horizontalAdvance(text));
}

void QtPrintSurface::Line(double x1, double y1, double x2, double y2)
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

void QtPrintSurface::applyClip()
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

void QtPrintSurface::EndDoc()
{
    const Document document = document_;
    if (document == Document::None)
        return;
    const bool written = !painter_.isActive() || painter_.end();
    closeDocument();
    if (document == Document::Queue) {
        if (written)
            submitToQueue();
        else
            refuse();
    }
    if (document == Document::Pdf || (document == Document::Unwritable && pdfFile_))
        finishPdf();
    pdfFile_.reset();
    jobFile_.reset();
}

void QtPrintSurface::submitToQueue()
{
    QPrinter& queue = printer();
    if (print_queue::submitPdf(queue.printerName(), jobFile_->fileName(), documentName(),
                               print_queue::jobOptions(queue)) == 0)
        refuse();
}

void QtPrintSurface::finishPdf()
{
    const QDateTime time = clock_.now();
    const QString path = pdfFile_->publish(time);
    if (!path.isEmpty()) {
        message_(QStringLiteral("PDF ファイルに保存しました。\n")
                     + QDir::toNativeSeparators(path),
                 false);
        return;
    }
    pdfFile_->discard();
    message_(QStringLiteral("PDF ファイルを保存できません。\n")
                 + QDir::toNativeSeparators(PdfDocumentFile::freePath(programFolder_, time)),
             true);
}

void QtPrintSurface::KillDoc()
{
    if (document_ == Document::None)
        return;
    // Nothing has gone to the queue yet: dropping the written page abandons the job.
    closeDocument();
    pdfFile_.reset();
    jobFile_.reset();
}

void QtPrintSurface::closeDocument()
{
    if (painter_.isActive())
        painter_.end();
    document_ = Document::None;
}
