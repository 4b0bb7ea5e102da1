#include "print/ProgramFolderPdf.h"

#include "print/PdfDocumentFile.h"
#include "startup/Clock.h"

#include <QDir>
#include <QFile>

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
        file_ = std::make_unique<QFile>(document_->temporaryPath());
        if (file_->open(QIODevice::WriteOnly)) {
            PdfOutput output;
            output.device = file_.get();
            return output;
        }
    }
    finish(false);
    return std::nullopt;
}

bool ProgramFolderPdf::finish(bool written)
{
    const bool flushed = file_ && file_->flush();
    file_.reset();
    const QDateTime time = clock_.now();
    const QString path = written && flushed ? document_->publish(time) : QString();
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
    file_.reset();
    document_.reset();
}
