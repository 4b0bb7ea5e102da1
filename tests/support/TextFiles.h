#pragma once

#include <QByteArray>
#include <QStringList>

// The bytes the program writes for these lines (CP932, CR LF), and the same lines in the
// quoted form of the trace log, for byte-exact checks of written files.
QByteArray textFileBytes(const QStringList& lines);
QByteArray traceLogBytes(const QStringList& lines);
