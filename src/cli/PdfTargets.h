#pragma once

#include "print/PdfSurface.h"
#include "print/QueueJobs.h"

#include <QString>
#include <functional>
#include <memory>

class QSaveFile;
class QTemporaryFile;

// Tells the user why a printout failed.
using TargetMessage = std::function<void(const QString& text)>;

// Each document replaces the file named on the command line, whole or not at all.
class NamedPdfFile : public PdfDestination {
public:
    NamedPdfFile(const QString& path, TargetMessage message);
    ~NamedPdfFile() override;
    std::optional<PdfOutput> open(int orientation, const QString& name) override;
    bool finish(bool written) override;
    void abandon() override;

private:
    void cannotSave();

    QString path_;
    TargetMessage message_;
    std::unique_ptr<QSaveFile> file_;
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
