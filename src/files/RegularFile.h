#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>
#include <optional>

// Every file the programs read from their folder or from a disk is opened here, so that a
// FIFO, a device or a socket put at its name, or a link to one, can never make a read wait
// or feed it without end: such a name is refused before it is opened, the file is opened
// without waiting, and what was opened is checked again to be a regular file.
enum class Links { Follow, Refuse };

// The open descriptor of a regular file, or -1 with errno set (EINVAL for a name that is
// no regular file, ELOOP for a link where links are refused).
int openRegularFile(const QByteArray& path, Links links = Links::Follow);

// The same as a file to read from; nullptr when it cannot be had, as for a missing file.
std::unique_ptr<QFile> openRegularFileForReading(const QString& path, Links links = Links::Follow);

// The file's bytes, nothing when it cannot be opened or holds more than limit bytes.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 limit);
