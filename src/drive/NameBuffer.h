#pragma once

#include <QString>
#include <cstdint>

// Fixed-size name buffers as the volume services fill them: text ended by a NUL.
namespace nameBuffer {

// A buffer of size NUL characters.
QString fresh(int32_t size);
// Writes text and a NUL into the start of buffer, cut to fit size characters; the rest of
// the buffer stays as it was.
void put(QString& buffer, int32_t size, const QString& text);
// The text before the buffer's first NUL.
QString textOf(const QString& buffer);

}  // namespace nameBuffer
