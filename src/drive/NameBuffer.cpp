/*
 * Keeps text in zero-filled QString buffers, where the first NUL ends the text and whatever
 * follows it is ignored.
 */
#include "drive/NameBuffer.h"

#include <algorithm>

namespace nameBuffer {

QString fresh(int32_t size)
{
    return QString(std::max<int32_t>(size, 0), QChar(0));
}

void put(QString& buffer, int32_t size, const QString& text)
{
    if (size <= 0)
        return;
    // With size 4, "LABEL" becomes "LAB" and a NUL; size 1 leaves only the NUL.
    const QString ended = text.left(size - 1) + QChar(0);
    if (buffer.size() < ended.size())
        buffer.resize(ended.size(), QChar(0));
    buffer.replace(0, ended.size(), ended);
}

QString textOf(const QString& buffer)
{
    const qsizetype end = buffer.indexOf(QChar(0));
    return end < 0 ? buffer : buffer.left(end);
}

}  // namespace nameBuffer
