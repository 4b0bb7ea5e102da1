#pragma once

#include "files/RealFileSystem.h"

// The real file system, with writes that fail on request, as on a full or read-only disk.
class FaultyFileSystem : public RealFileSystem {
public:
    bool failReplace = false;
    bool failAppend = false;
    int replaceCalls = 0;
    int appendCalls = 0;

    bool replaceFile(const QString& path, const QByteArray& content) override;
    bool appendToFile(const QString& path, const QByteArray& content) override;
};
