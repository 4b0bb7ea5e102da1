#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

// The program's own folder files go through this layer, so that tests can make a write
// fail the way a full or read-only disk does.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // A regular file opened for reading, or nullptr (missing, a folder, a device).
    virtual std::unique_ptr<QIODevice> openForReading(const QString& path) = 0;
    // Replaces the file whole through a temporary file beside it; on failure the old
    // file stays as it was.
    virtual bool replaceFile(const QString& path, const QByteArray& content) = 0;
    // Appends to the file, creating it when missing.
    virtual bool appendToFile(const QString& path, const QByteArray& content) = 0;
    // The plain files of a folder, in the order the directory gives them.
    virtual QStringList plainFileNames(const QString& folder) = 0;
};
