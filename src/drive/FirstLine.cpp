/*
 * Cuts a text before its first CR, searching only the bounded part.
 */
#include "drive/FirstLine.h"

QByteArray firstLineOf(const QByteArray& bytes)
{
    const QByteArray bounded = bytes.left(FirstLineLimit);
    const qsizetype end = bounded.indexOf('\r');
    return end < 0 ? bounded : bounded.left(end);
}
