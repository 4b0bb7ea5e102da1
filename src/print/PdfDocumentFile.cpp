#include "print/PdfDocumentFile.h"

#include "files/TemporaryFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <cerrno>
#include <sys/stat.h>

namespace {

QString candidatePath(const QString& folder, const QDateTime& time, int number)
{
    QString name = QStringLiteral("Print-") + time.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (number > 1)
        name += QLatin1Char('-') + QString::number(number);
    return QDir(folder).absoluteFilePath(name + QStringLiteral(".pdf"));
}

// A full disk can cut the file short without the writer noticing; a complete PDF ends
// with its end-of-file marker.
bool isCompletePdf(QFile& file)
{
    if (file.size() < 16 || !file.seek(file.size() - 16))
        return false;
    return file.read(16).contains("%%EOF");
}

// What was written is on the disk before the file gets its name.
bool isSaved(QFile& file)
{
    return file.flush() && syncedToDisk(file.handle()) && isCompletePdf(file);
}

}  // namespace

PdfDocumentFile::PdfDocumentFile(const QString& folder) : folder_(QDir(folder).absolutePath()) {}

PdfDocumentFile::~PdfDocumentFile()
{
    discard();
}

bool PdfDocumentFile::create()
{
    file_ = std::make_unique<QTemporaryFile>(QDir(folder_).filePath(temporaryFileTemplate()));
    if (!file_->open()) {
        file_.reset();
        return false;
    }
    // A temporary file is private to its owner; the saved PDF is an ordinary file of the
    // user's, readable as the user's mask of permissions allows.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::fchmod(file_->handle(), 0666 & ~mask) == 0;
}

QIODevice* PdfDocumentFile::device() const
{
    return file_.get();
}

QString PdfDocumentFile::publish(const QDateTime& time)
{
    if (!file_ || !file_->isOpen() || !isSaved(*file_))
        return {};
    // The name is asked for once the content is complete: till then the file may have none.
    const QString temporary = file_->fileName();
    file_->close();
    for (int number = 1;; ++number) {
        const QString path = candidatePath(folder_, time, number);
        // Renaming never replaces an entry, nor writes through a link put at the name, so a
        // name taken meanwhile is skipped.
        const int error = renameToFreeName(QFile::encodeName(temporary), QFile::encodeName(path));
        if (error == 0) {
            file_->setAutoRemove(false);
            file_.reset();
            return path;
        }
        if (error != EEXIST)
            return {};
    }
}

void PdfDocumentFile::discard()
{
    // Removing an open temporary file leaves nothing of it in the folder.
    file_.reset();
}

QString PdfDocumentFile::freePath(const QString& folder, const QDateTime& time)
{
    int number = 1;
    while (nameIsTaken(QFile::encodeName(candidatePath(folder, time, number))))
        ++number;
    return candidatePath(folder, time, number);
}
