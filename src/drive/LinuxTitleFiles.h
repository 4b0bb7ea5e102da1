#pragma once

#include <QByteArray>
#include <optional>

// Files on a scanned disk are outside input: they are read bounded, only when regular,
// and replaced without writing through a link planted at their name.
namespace linuxTitleFiles {

// Whether the path is a regular file itself, not a link to one.
bool isRegularFile(const QByteArray& path);
// The first line's bytes (up to CR, at most 64 KiB), nothing for an empty file. A FIFO,
// device or link is never opened. Throws Failure.
std::optional<QByteArray> readFirstLine(const QByteArray& path);
// Writes the content to a temporary file beside the path and renames it over the name.
// Throws Failure and leaves the old file when that fails.
void replaceFile(const QByteArray& path, const QByteArray& content);

}  // namespace linuxTitleFiles
