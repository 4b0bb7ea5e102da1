#pragma once

#include "files/FileSystem.h"

// The files of this system, through Qt.
class RealFileSystem : public FileSystem {
public:
    std::unique_ptr<QIODevice> openForReading(const QString& path) override;
    bool replaceFile(const QString& path, const QByteArray& content) override;
    bool appendToFile(const QString& path, const QByteArray& content) override;
    QStringList plainFileNames(const QString& folder) override;
};
