#pragma once

#include "print/PdfSurface.h"

#include <QString>
#include <functional>
#include <memory>

class Clock;
class PdfDocumentFile;
class QFile;
class QSaveFile;
class QTemporaryFile;

// Tells the user why a printout failed.
using TargetMessage = std::function<void(const QString& text)>;

// Each document replaces the file named on the command line, whole or not at all.
class NamedPdfFile : public PdfDestination {
public:
    NamedPdfFile(const QString& path, TargetMessage message);
    ~NamedPdfFile() override;
    std::optional<PdfOutput> open(int orientation) override;
    void finish(bool written) override;
    void abandon() override;

private:
    void cannotSave();

    QString path_;
    TargetMessage message_;
    std::unique_ptr<QSaveFile> file_;
};

// Each document is saved in the program folder as Print-YYYYMMDD-HHMMSS.pdf, as the window
// saves it when no printer is installed; saved is told the file's path.
class ProgramFolderPdf : public PdfDestination {
public:
    using Saved = std::function<void(const QString& path)>;
    ProgramFolderPdf(const QString& programFolder, const Clock& clock, Saved saved,
                     TargetMessage message);
    ~ProgramFolderPdf() override;
    std::optional<PdfOutput> open(int orientation) override;
    void finish(bool written) override;
    void abandon() override;

private:
    QString programFolder_;
    const Clock& clock_;
    Saved saved_;
    TargetMessage message_;
    std::unique_ptr<PdfDocumentFile> document_;
    std::unique_ptr<QFile> file_;
};

// Each document is a job for a print queue: a PDF of the queue's default paper, drawn from
// the driver's printable corner, submitted when complete; a refusal is reported with the
// printer's name.
class QueuePdf : public PdfDestination {
public:
    QueuePdf(const QString& queue, TargetMessage message);
    // The name the next job carries in the queue.
    void setJobName(const QString& name) { jobName_ = name; }
    ~QueuePdf() override;
    std::optional<PdfOutput> open(int orientation) override;
    void finish(bool written) override;
    void abandon() override;

    // The queue the system prints on by default (else its first one); empty when none.
    static QString defaultQueue();

private:
    void refuse();

    QString queue_;
    QString jobName_;
    TargetMessage message_;
    int orientation_ = 1;
    QString media_;
    std::unique_ptr<QTemporaryFile> job_;
};
