/*
 * Spells out the bytes of expected text files; traceLogBytes() only adds the quotes and leaves the
 * line ends to crLfLines().
 */
#include "TextFiles.h"

QByteArray crLfLines(const QList<QByteArray>& lines)
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

QByteArray traceLogBytes(const QList<QByteArray>& lines)
{
    QList<QByteArray> quoted;
    for (const QByteArray& line : lines)
        quoted.append('"' + line + '"');
    return crLfLines(quoted);
}

QByteArray titleFileBytes(const QString& title)
{
    QByteArray line;
    // Characters below 0x80 go out as their own code; the first one that is neither that nor 残
    // discards the line built so far.
    for (const QChar character : title) {
        if (character == u'残')
            line += "\x8e\x63";
        else if (character.unicode() < 0x80)
            line += char(character.unicode());
        else
            return "(a character this helper cannot spell)";
    }
    return line + "\r\n";
}
