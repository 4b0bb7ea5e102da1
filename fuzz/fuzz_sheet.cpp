#include "FuzzApp.h"
#include "sheets/SheetFile.h"
#include "sheets/SheetKeys.h"
#include "sheets/SheetLine.h"

#include <cstddef>
#include <cstdint>

// A sheet file of any bytes is read without failing, line by line through the parser.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzApp& fuzz = fuzzApp();
    App& app = *fuzz.app;
    fillParaKey(app);
    app.run.FlgDbg = 0;
    fuzz.writeFile(QStringLiteral("fuzz.Mnt"), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    ReadMnt(app, QStringLiteral("fuzz"));
    setPara(app, QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
