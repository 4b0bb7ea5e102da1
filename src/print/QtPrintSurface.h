#pragma once

#include "base/StoredSettingsSurface.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <functional>
#include <memory>

class Clock;
class PdfDocumentFile;

// The printing surface over a Qt printer: the printer chosen in the printer setup, or,
// while none is chosen and none is installed, a PDF file per document in the program folder.
// One line of text at the size in points, in millimetres.
double lineHeightMm(double points);

class QtPrintSurface : public StoredSettingsSurface {
public:
    // Tells the user something; exclamation marks a failure.
    using Message = std::function<void(const QString& text, bool exclamation)>;

    QtPrintSurface(const QString& programFolder, const Clock& clock, Message message);
    ~QtPrintSurface() override;
    QtPrintSurface(const QtPrintSurface&) = delete;
    QtPrintSurface& operator=(const QtPrintSurface&) = delete;

    // The printer the printer setup configures; call setPrinterChosen(true) once it is set,
    // and it is printed on for the rest of the run.
    QPrinter& printer();
    void setPrinterChosen(bool chosen) { printerChosen_ = chosen; }
    bool printerChosen() const { return printerChosen_; }
    // Once accepted, the printer set up there is printed on for the rest of the run.
    void setUpPrinter(QWidget* over) override;

    void PrintText(const QString& text, bool endLine) override;
    double TextWidth(const QString& text) override;
    void Line(double x1, double y1, double x2, double y2) override;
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
    QFont currentFont() const;
    QPrinter& pdfPrinter();

    QString programFolder_;
    const Clock& clock_;
    Message message_;
    // Made at their first use: a printer loads the print system and asks it for printers,
    // which a run that never prints should not wait for or hold in memory.
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPrinter> pdfPrinter_;
    bool printerChosen_ = false;
    QPainter painter_;
    Document document_ = Document::None;
    std::unique_ptr<PdfDocumentFile> pdfFile_;
};
