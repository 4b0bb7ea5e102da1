#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The bytes of a text file of these lines, each ended by CR LF, and the same lines in the
// quoted form of the trace log. Each line is given as the bytes it holds, Japanese written
// out in CP932 ("\x8e\x63" for 残), so an expected file never passes through the
// program's own encoder.
QByteArray crLfLines(const QList<QByteArray>& lines);
QByteArray traceLogBytes(const QList<QByteArray>& lines);

// The line a title file holds for a title of ASCII and "残" alone (what a scan puts in the
// title): "残" as its CP932 bytes 8E 63, ended by CR LF. Any other character gives a line
// no file holds, so a test that needs one spells its bytes out instead.
QByteArray titleFileBytes(const QString& title);
