#include "TextFiles.h"

#include "text/Cp932.h"

QByteArray textFileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += encodeCp932(line) + "\r\n";
    return bytes;
}

QByteArray traceLogBytes(const QStringList& lines)
{
    QStringList quoted;
    for (const QString& line : lines)
        quoted.append(u'"' + line + u'"');
    return textFileBytes(quoted);
}
