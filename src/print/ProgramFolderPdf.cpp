/*
 * Saves each document through a PdfDocumentFile that lives from open() until finish() or
 * abandon(). open() lends out its device, finish() publishes it and reports the outcome through
 * one of the two callbacks, and abandon() drops it without a word.
 */
#include "print/ProgramFolderPdf.h"

#include "print/PdfDocumentFile.h"
#include "startup/Clock.h"

#include <QDir>

ProgramFolderPdf::ProgramFolderPdf(const QString& programFolder, const Clock& clock, Saved saved,
                                   Failed failed)
    : programFolder_(programFolder), clock_(clock), saved_(std::move(saved)),
      failed_(std::move(failed))
{
}

ProgramFolderPdf::~ProgramFolderPdf() = default;

std::optional<PdfOutput> ProgramFolderPdf::open(int /*orientation*/, const QString& /*name*/)
{
    document_ = std::make_unique<PdfDocumentFile>(programFolder_);
    if (document_->create()) {
        PdfOutput output;
        output.device = document_->device();
        return output;
    }
    // A file that cannot be created ends like an unwritten one, so failed_ is told at once.
    finish(false);
    return std::nullopt;
}

bool ProgramFolderPdf::finish(bool written)
{
    // Read once, so the path in the failure message carries the same time as the attempt.
    const QDateTime time = clock_.now();
    const QString path = written && document_ ? document_->publish(time) : QString();
    document_.reset();
    if (!path.isEmpty()) {
        saved_(QDir::toNativeSeparators(path));
        return true;
    }
    failed_(QStringLiteral("PDF ファイルを保存できません。\n")
            + QDir::toNativeSeparators(PdfDocumentFile::freePath(programFolder_, time)));
    return false;
}

void ProgramFolderPdf::abandon()
{
    document_.reset();
}
