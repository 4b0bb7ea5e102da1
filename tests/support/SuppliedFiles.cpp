/*
 * Fills a test's folder from the program's data directory, one file at a time.
 */
#include "support/SuppliedFiles.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

void copySuppliedFiles(const QString& folder, SuppliedHistory history)
{
    const QDir supplied(QStringLiteral(MILTENA_SOURCE_DIR "/data"));
    for (const QString& name : supplied.entryList(QDir::Files)) {
        if (name == QStringLiteral("Kelvo.hst") && history == SuppliedHistory::Left)
            continue;
        const QString target = QDir(folder).filePath(name);
        // QFile::copy() does not overwrite, so without the existence check a file the test wrote
        // beforehand would make this throw.
        if (!QFile::exists(target) && !QFile::copy(supplied.filePath(name), target))
            throw std::runtime_error("cannot copy the supplied files");
    }
}
