#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>

// A file the program replaces is written beside it first and renamed over it. While written,
// the temporary file is named ".miltena-XXXXXX" (or has no name at all where the file
// system allows), so one left behind by a killed run is known as the program's own; its
// name is short whatever the final one, so any name the file system takes can be replaced.
inline constexpr char kTemporaryPrefix[] = ".miltena-";

// Replaces the file at the path whole, never writing through a link planted at its name;
// keeps the old file's permissions (newFileMode for a new one). 0 on success, else the
// errno of the step that failed, with `creating` set when the temporary file could not be
// made (the folder's fault); the old file then stays as it was.
int replaceFileContent(const QByteArray& path, const QByteArray& content, bool* creating = nullptr,
                       mode_t newFileMode = 0644);

// Gives the file at `from` the name `to` only while no entry has that name, not even a
// link to nothing, which is never written through. 0 on success, else the errno (EEXIST
// when the name is taken).
int renameToFreeName(const QByteArray& from, const QByteArray& to);

// Whether any entry, a link to nothing included, has the name.
bool nameIsTaken(const QByteArray& path);

// Writes all the bytes to the descriptor; 0, or the errno of the write that failed.
int writeAllTo(int fd, const QByteArray& content);

// The time this run began; the first call fixes it, so start-up makes it early.
struct timespec runStartTime();

// Removes from the folder the temporary files an earlier run left: regular files (never
// links or folders) named as above and last changed before this run began.
void removeStaleTemporaryFiles(const QByteArray& folder);

// Whether what was written to the open file is on the disk; a file system that cannot sync
// (EINVAL) keeps no other promise either, which is no failure.
bool syncedToDisk(int fd);

// A template for QTemporaryFile beside the final name.
QString temporaryFileTemplate();
