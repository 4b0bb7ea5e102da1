#pragma once

#include "base/StoredSettingsSurface.h"

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QPrinter>
#include <functional>
#include <memory>

class Clock;
class PdfDocumentFile;
class QTemporaryFile;
class QWidget;

// One line of text at the size in points, in millimetres.
double lineHeightMm(double points);

// The printing surface over a Qt printer: the queue chosen in the printer setup (else the
// system's default queue), or, while none is chosen and none is installed, a PDF file per
// document in the program folder. A document for a queue is written to a PDF of the queue's
// page and submitted at EndDoc, so KillDoc prints nothing and a refused job is reported.
class QtPrintSurface : public StoredSettingsSurface {
public:
    // Tells the user something; exclamation marks a failure.
    using Message = std::function<void(const QString& text, bool exclamation)>;

    QtPrintSurface(const QString& programFolder, const Clock& clock, Message message);
    ~QtPrintSurface() override;
    QtPrintSurface(const QtPrintSurface&) = delete;
    QtPrintSurface& operator=(const QtPrintSurface&) = delete;

    // The printer the printer setup configures; call setPrinterChosen(true) once it is set,
    // and it is printed on, with its paper, for the rest of the run.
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
    enum class Document { None, Queue, Pdf, Unwritable };

    void openDocumentIfNone();
    void beginOnQueue();
    void beginOnPdf();
    void finishPdf();
    void submitToQueue();
    void refuse();
    void closeDocument();
    void applyClip();
    bool printsToPdf() const;
    static void followDefaultQueue(QPrinter& printer);
    QPaintDevice* measuringDevice();
    QPointF pointAt(double xMm, double yMm);
    double mmToDots(double mm);
    double dotsToMm(double dots);
    QFont currentFont() const;
    QPrinter& pageWriter();

    QString programFolder_;
    const Clock& clock_;
    Message message_;
    // Made at their first use: a printer loads the print system and asks it for printers,
    // which a run that never prints should not wait for or hold in memory.
    std::unique_ptr<QPrinter> printer_;
    // Writes each document as a PDF: the fallback file, or the job for the queue.
    std::unique_ptr<QPrinter> pageWriter_;
    bool printerChosen_ = false;
    QPainter painter_;
    Document document_ = Document::None;
    // The printable corner of the open document's page, in millimetres from the page corner.
    QPointF corner_;
    std::unique_ptr<PdfDocumentFile> pdfFile_;
    std::unique_ptr<QTemporaryFile> jobFile_;
};
