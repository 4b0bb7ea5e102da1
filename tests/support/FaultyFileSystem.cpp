/*
 * Counts each write attempt, then refuses it or hands it to the real file system.
 */
#include "FaultyFileSystem.h"

bool FaultyFileSystem::replaceFile(const QString& path, const QByteArray& content)
{
    ++replaceCalls;
    // A refused write returns false before the disk is touched, so the old content stays.
    return !failReplace && RealFileSystem::replaceFile(path, content);
}

bool FaultyFileSystem::appendToFile(const QString& path, const QByteArray& content)
{
    ++appendCalls;
    return !failAppend && RealFileSystem::appendToFile(path, content);
}
