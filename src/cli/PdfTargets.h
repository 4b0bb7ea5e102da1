#pragma once

#include "print/PdfSurface.h"
#include "print/queues/QueueJobs.h"

#include <QString>
#include <functional>
#include <memory>

class QBuffer;
class QTemporaryFile;

// Tells the user why a printout failed.
using TargetMessage = std::function<void(const QString& text)>;

// What -o names: "-" for standard output, else a file.
inline const QString StandardOutputName = QStringLiteral("-");

// Why -o cannot write to the path (a folder, a FIFO, a socket, a device), in a few words;
// empty when it can: a regular file or a link is replaced, a missing name is created.
QString pdfFileRefusal(const QString& path);

// Each document replaces the file named on the command line, whole or not at all: written
// beside it and renamed over the name, so a link at the name is replaced, never its target.
// Named "-", each document goes whole to standard output.
class NamedPdfFile : public PdfDestination {
public:
    NamedPdfFile(const QString& path, TargetMessage message);
    ~NamedPdfFile() override;
    // Whether the file can be written at all; when not, the message says why.
    bool usable();
    std::optional<PdfOutput> open(int orientation, const QString& name) override;
    bool finish(bool written) override;
    void abandon() override;

private:
    bool deliver(const QByteArray& pdf);
    void cannotSave(const QString& reason = QString());

    QString path_;
    TargetMessage message_;
    std::unique_ptr<QBuffer> document_;
};

// Each document is a job for a print queue: a PDF of the queue's default paper, or of the
// paper named, drawn from the driver's printable corner, submitted when complete; a
// refusal is reported with the printer's name.
class QueuePdf : public PdfDestination {
public:
    QueuePdf(const QString& queue, std::optional<QString> paperName, TargetMessage message);
    ~QueuePdf() override;
    std::optional<PdfOutput> open(int orientation, const QString& name) override;
    bool finish(bool written) override;
    void abandon() override;
    std::optional<PrintPage> pageOf(int orientation) override;
    QString queueName() const override { return queue_; }

private:
    void refuse(const QString& why = QString());
    // The paper of the queue the document is printed on; nothing when it has no such paper.
    std::optional<print_queue::Paper> paper() const;

    QString queue_;
    std::optional<QString> paperName_;
    QString jobName_;
    TargetMessage message_;
    int orientation_ = 1;
    QByteArray media_;
    std::unique_ptr<QTemporaryFile> job_;
};
