#include "text/Cp932.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// Decoding any bytes gives text that encodes again without failing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = decodeCp932(bytes);
    const QByteArray again = encodeCp932(text);
    if (!bytes.contains('\0') && decodeCp932(again).size() > text.size())
        __builtin_trap();
    return 0;
}
