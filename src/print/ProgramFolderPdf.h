#pragma once

#include "print/PdfSurface.h"

#include <QString>
#include <functional>
#include <memory>

class Clock;
class PdfDocumentFile;

// Each document is saved in the program folder as Print-YYYYMMDD-HHMMSS.pdf, A4, printed
// from the page's corner: where printouts go while no printer is installed. saved is told
// the file's path; failed the message of a file that could not be saved.
class ProgramFolderPdf : public PdfDestination {
public:
    using Saved = std::function<void(const QString& path)>;
    using Failed = std::function<void(const QString& message)>;

    ProgramFolderPdf(const QString& programFolder, const Clock& clock, Saved saved, Failed failed);
    ~ProgramFolderPdf() override;
    ProgramFolderPdf(const ProgramFolderPdf&) = delete;
    ProgramFolderPdf& operator=(const ProgramFolderPdf&) = delete;

    std::optional<PdfOutput> open(int orientation, const QString& name) override;
    bool finish(bool written) override;
    void abandon() override;

private:
    QString programFolder_;
    const Clock& clock_;
    Saved saved_;
    Failed failed_;
    std::unique_ptr<PdfDocumentFile> document_;
};
