#include "FuzzApp.h"
#include "sheets/UsedLabels.h"

#include <cstddef>
#include <cstdint>

// A used-labels file of any bytes is read from the program folder without failing, and what
// the store writes of it reads back as the same store.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzApp& fuzz = fuzzApp();
    fuzz.writeFile(QString::fromLatin1(UsedLabels::kFileName),
                   QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QByteArray written = UsedLabels::load(*fuzz.app).text();
    if (UsedLabels::parse(written).text() != written)
        __builtin_trap();
    return 0;
}
