/*
 * Splits a line at its first equals sign, so later ones stay in the value: "a = b=c" gives "a" and
 * "b=c".
 */
#include "text/KeyValueLine.h"

QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text[first] == u' ')
        ++first;
    while (end > first && text[end - 1] == u' ')
        --end;
    return text.mid(first, end - first);
}

std::optional<KeyValue> parseKeyValue(const QString& line)
{
    if (line.startsWith(u'\''))
        return std::nullopt;
    const qsizetype equals = line.indexOf(u'=');
    // Only "=" in first place is refused; " = x" passes with an empty key.
    if (equals <= 0)
        return std::nullopt;
    return KeyValue{trimBlanks(line.left(equals)), trimBlanks(line.mid(equals + 1))};
}
