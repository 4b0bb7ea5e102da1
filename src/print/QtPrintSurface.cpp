#include "print/QtPrintSurface.h"

#include "base/FontNames.h"
#include "print/PdfDocumentFile.h"
#include "startup/Clock.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPen>
#include <QPrintDialog>
#include <QPrinterInfo>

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

}  // namespace

QtPrintSurface::QtPrintSurface(const QString& programFolder, const Clock& clock, Message message)
    : programFolder_(programFolder), clock_(clock), message_(std::move(message))
{
    installFontSubstitutes();
}

QPrinter& QtPrintSurface::printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void QtPrintSurface::setUpPrinter(QWidget* over)
{
    QPrintDialog dialog(&printer(), over);
    if (dialog.exec() == QDialog::Accepted)
        setPrinterChosen(true);
}

QPrinter& QtPrintSurface::pdfPrinter()
{
    if (!pdfPrinter_) {
        pdfPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        pdfPrinter_->setOutputFormat(QPrinter::PdfFormat);
        pdfPrinter_->setPageSize(QPageSize(QPageSize::A4));
        // A PDF has no unprintable border: positions count from the page's corner.
        pdfPrinter_->setFullPage(true);
    }
    return *pdfPrinter_;
}

QtPrintSurface::~QtPrintSurface()
{
    KillDoc();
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
        beginOnPrinter();
}

void QtPrintSurface::beginOnPrinter()
{
    // Positions count from the corner of the area the printer's driver can print.
    printer().setFullPage(false);
    printer().setPageOrientation(pageOrientation(orientation()));
    document_ = Document::Printer;
    if (!painter_.begin(&printer())) {
        document_ = Document::Unwritable;
        message_(QStringLiteral("印刷できません。\n") + printer().printerName(), true);
    }
}

void QtPrintSurface::beginOnPdf()
{
    pdfFile_ = std::make_unique<PdfDocumentFile>(programFolder_);
    document_ = Document::Unwritable;
    if (!pdfFile_->create())
        return;
    pdfPrinter().setOutputFileName(pdfFile_->temporaryPath());
    pdfPrinter().setPageOrientation(pageOrientation(orientation()));
    if (painter_.begin(&pdfPrinter()))
        document_ = Document::Pdf;
}

QPaintDevice* QtPrintSurface::measuringDevice()
{
    if (painter_.isActive())
        return painter_.device();
    // Without a document the printer list is not asked again: widths in millimetres hardly
    // depend on the device.
    return printerChosen_ ? &printer() : &pdfPrinter();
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
        painter_.setFont(font);
        painter_.setPen(QPen(Qt::black));
        const QPointF topLeft(mmToDots(currentX()), mmToDots(currentY()));
        painter_.drawText(topLeft + QPointF(0, metrics.ascent()), text);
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
    painter_.drawLine(QPointF(mmToDots(x1), mmToDots(y1)), QPointF(mmToDots(x2), mmToDots(y2)));
}

void QtPrintSurface::EndDoc()
{
    const Document document = document_;
    if (document == Document::None)
        return;
    closeDocument();
    if (document == Document::Pdf || (document == Document::Unwritable && pdfFile_))
        finishPdf();
    pdfFile_.reset();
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
    if (document_ == Document::Printer && painter_.isActive())
        printer().abort();
    closeDocument();
    pdfFile_.reset();
}

void QtPrintSurface::closeDocument()
{
    if (painter_.isActive())
        painter_.end();
    document_ = Document::None;
}
