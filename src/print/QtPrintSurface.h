#pragma once

#include "print/PrintSurface.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <functional>
#include <memory>

class Clock;
class PdfDocumentFile;

// The printing surface over a Qt printer: the printer chosen in the printer setup, or,
// while none is chosen and none is installed, a PDF file per document in the program folder.
class QtPrintSurface : public PrintSurface {
public:
    // Tells the user something; exclamation marks a failure.
    using Message = std::function<void(const QString& text, bool exclamation)>;

    QtPrintSurface(const QString& programFolder, const Clock& clock, Message message);
    ~QtPrintSurface() override;
    QtPrintSurface(const QtPrintSurface&) = delete;
    QtPrintSurface& operator=(const QtPrintSurface&) = delete;

    // The printer the printer setup configures; call setPrinterChosen(true) once it is set,
    // and it is printed on for the rest of the run.
    QPrinter& printer() { return printer_; }
    void setPrinterChosen(bool chosen) { printerChosen_ = chosen; }
    bool printerChosen() const { return printerChosen_; }

    void setOrientation(int orientation) override { orientation_ = orientation; }
    int orientation() const override { return orientation_; }
    void setScaleMode(int mode) override { scaleMode_ = mode; }

    void setFontName(const QString& name) override { font_.setFamily(name); }
    QString fontName() const override { return font_.family(); }
    void setFontSize(double points) override { font_.setPointSizeF(points); }
    double fontSize() const override { return font_.pointSizeF(); }
    void setFontBold(bool bold) override { font_.setBold(bold); }
    bool fontBold() const override { return font_.bold(); }

    void setCurrentX(double mm) override { x_ = mm; }
    double currentX() const override { return x_; }
    void setCurrentY(double mm) override { y_ = mm; }
    double currentY() const override { return y_; }

    void PrintText(const QString& text, bool endLine) override;
    double TextWidth(const QString& text) override;
    void Line(double x1, double y1, double x2, double y2) override;
    void setDrawStyle(int style) override { drawStyle_ = style; }
    int drawStyle() const override { return drawStyle_; }

    void EndDoc() override;
    void KillDoc() override;

private:
    enum class Document { None, Printer, Pdf, Unwritable };

    void openDocumentIfNone();
    void beginOnPrinter();
    void beginOnPdf();
    void finishPdf();
    void closeDocument();
    bool printsToPdf() const;
    QPaintDevice* measuringDevice();
    double mmToDots(double mm);
    double dotsToMm(double dots);

    QString programFolder_;
    const Clock& clock_;
    Message message_;
    QPrinter printer_;
    QPrinter pdfPrinter_;
    bool printerChosen_ = false;
    QPainter painter_;
    Document document_ = Document::None;
    std::unique_ptr<PdfDocumentFile> pdfFile_;

    int orientation_ = 1;
    int scaleMode_ = 6;
    int drawStyle_ = 0;
    QFont font_;
    double x_ = 0;
    double y_ = 0;
};
