#include "text/NumericText.h"

#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>

// Whatever the text, the test answers without failing, and a number it accepts is finite.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto value = numericValue(text)) {
        if (!std::isfinite(*value))
            __builtin_trap();
        toSingle(*value);
        toCount(*value);
    }
    return 0;
}
