#pragma once

#include <QByteArray>

// A title file is outside input: only this much of it is ever read.
inline constexpr qsizetype FirstLineLimit = 64 * 1024;

// The bytes of the first line of a text (a line ends at CR LF or a lone CR), at most
// FirstLineLimit of them.
QByteArray firstLineOf(const QByteArray& bytes);
