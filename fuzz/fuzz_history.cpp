#include "FuzzApp.h"
#include "startup/History.h"

#include <cstddef>
#include <cstdint>

// A history file of any bytes is read without failing, and leaves counts in range.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzApp& fuzz = fuzzApp();
    App& app = *fuzz.app;
    fuzz.writeFile(QStringLiteral("Kelvo.hst"), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    app.run = RunState{};
    readHistory(app);
    if (app.run.HstCount < 0 || (app.run.FlgDbg != 0 && app.run.FlgDbg != 1))
        __builtin_trap();
    return 0;
}
