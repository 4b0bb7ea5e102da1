#pragma once

#include "base/StoredSettingsSurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPointF>
#include <memory>
#include <optional>

class QIODevice;
class QPdfWriter;

// The page one document is drawn on and the device its PDF is written to.
struct PdfOutput {
    QIODevice* device = nullptr;  // open for writing; the destination keeps it
    QPageSize size = QPageSize(QPageSize::A4);
    // The corner of the printable area, in millimetres from the page's top-left corner:
    // positions count from there. A PDF kept as a file prints from the page's corner.
    QPointF printableCorner;
};

// Where the documents of a PDF surface go: a file, the program folder, a print queue.
class PdfDestination {
public:
    virtual ~PdfDestination() = default;
    // The page of a document about to open in the orientation (1 portrait, 2 landscape),
    // under the name a print queue shows; nothing when no document can be written, after the
    // destination has said why.
    virtual std::optional<PdfOutput> open(int orientation, const QString& name) = 0;
    // The document is complete (written is false when its PDF could not be finished); true
    // when it was delivered.
    virtual bool finish(bool written) = 0;
    // The document is abandoned: nothing of it may be kept or printed.
    virtual void abandon() = 0;
    // The page a document in the orientation would get from a printer; nothing for a PDF
    // file, whose A4 page is printable to its edges.
    virtual std::optional<PrintPage> pageOf(int /*orientation*/) { return std::nullopt; }
    // The print queue the documents go to; empty for PDF files.
    virtual QString queueName() const { return {}; }
};

// The fonts the sheets and history name are drawn in the metric stand-ins this system has.
void installFontSubstitutes();

// The printing surface that writes each document as a PDF, a page until NewPage starts the
// next, in millimetres from the printable corner of the page its destination gives. It
// needs Qt Gui only.
class PdfSurface : public StoredSettingsSurface {
public:
    explicit PdfSurface(PdfDestination& destination);
    ~PdfSurface() override;
    PdfSurface(const PdfSurface&) = delete;
    PdfSurface& operator=(const PdfSurface&) = delete;

    void setCurrentX(double mm) override;
    double currentX() const override;
    void PrintText(const QString& text, bool endLine) override;
    double TextWidth(const QString& text) override;
    void Line(double x1, double y1, double x2, double y2) override;
    bool EndDoc() override;
    void KillDoc() override;
    void NewPage() override;
    PrintPage page() override;
    QString queueName() const override { return destination_.queueName(); }

    // Whether a document is open (drawn on, or refused by its destination).
    bool documentOpen() const { return state_ != State::Closed; }

private:
    void openDocumentIfNone();
    QPaintDevice* measuringDevice();
    QPointF pointAt(double xMm, double yMm);
    void applyClip();
    void settleAdvance() const;
    double mmToDots(double mm);
    double dotsToMm(double dots);
    QFont currentFont() const;

    PdfDestination& destination_;
    std::unique_ptr<QPdfWriter> writer_;
    // Measures texts while no document is open.
    std::unique_ptr<QPdfWriter> measurer_;
    QPainter painter_;
    // Refused: the destination said why there is no document; Broken: the page could not
    // be started, which its end reports.
    enum class State { Closed, Drawing, Refused, Broken } state_ = State::Closed;
    QPointF corner_;
    // A text printed without ending its line moves the position by its width, which is
    // measured only when the position is read: the layouts mostly set the next position
    // themselves, and measuring each cell again after drawing it cost as much as the drawing.
    struct PendingAdvance {
        QFontMetricsF metrics;
        QString text;
        int dotsPerInch;
    };
    mutable std::optional<PendingAdvance> pendingAdvance_;
    // The position across, the pending advance not yet added.
    mutable double penX_ = 0;
    // The families the current font name is drawn in, looked up once per name.
    mutable std::optional<QString> familiesOf_;
    mutable QStringList families_;
};
