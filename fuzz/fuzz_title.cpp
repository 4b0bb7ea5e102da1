#include "filelist/TitleLine.h"
#include "text/Cp932.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// A title file's first line of any bytes gives a saved title no longer than the line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString line = decodeCp932(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (const auto title = savedTitle(line)) {
        if (title->size() > line.size())
            __builtin_trap();
    }
    return 0;
}
