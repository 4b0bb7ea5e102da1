/*
 * Lines are encoded one by one and joined, so an empty list gives no bytes.
 */
#include "text/LineWriter.h"

#include "text/Cp932.h"

QByteArray cp932Line(const QString& line)
{
    return encodeCp932(line) + "\r\n";
}

QByteArray cp932Lines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += cp932Line(line);
    return bytes;
}
