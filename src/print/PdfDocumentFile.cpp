#include "print/PdfDocumentFile.h"

#include "text/TemporaryFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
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
bool isCompletePdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16)
        return false;
    file.seek(file.size() - 16);
    return file.read(16).contains("%%EOF");
}

}  // namespace

PdfDocumentFile::PdfDocumentFile(const QString& folder) : folder_(QDir(folder).absolutePath()) {}

PdfDocumentFile::~PdfDocumentFile()
{
    discard();
}

bool PdfDocumentFile::create()
{
    QTemporaryFile file(QDir(folder_).filePath(temporaryFileTemplate(QStringLiteral("Print.pdf"))));
    file.setAutoRemove(false);
    if (!file.open())
        return false;
    temporary_ = file.fileName();
    // A temporary file is private to its owner; the saved PDF is an ordinary file of the
    // user's, readable as the user's mask of permissions allows.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::fchmod(file.handle(), 0666 & ~mask) == 0;
}

QString PdfDocumentFile::publish(const QDateTime& time)
{
    if (temporary_.isEmpty() || !isCompletePdf(temporary_))
        return {};
    for (int number = 1;; ++number) {
        const QString path = candidatePath(folder_, time, number);
        if (QFile::exists(path))
            continue;
        // Renaming never replaces an existing file, so a name taken meanwhile is skipped.
        if (QFile::rename(temporary_, path)) {
            temporary_.clear();
            return path;
        }
        if (!QFile::exists(path))
            return {};
    }
}

void PdfDocumentFile::discard()
{
    if (!temporary_.isEmpty())
        QFile::remove(temporary_);
    temporary_.clear();
}

QString PdfDocumentFile::freePath(const QString& folder, const QDateTime& time)
{
    int number = 1;
    while (QFile::exists(candidatePath(folder, time, number)))
        ++number;
    return candidatePath(folder, time, number);
}
