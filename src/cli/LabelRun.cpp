#include "cli/LabelRun.h"

#include "cli/CatalogueRun.h"
#include "cli/PrintoutModule.h"
#include "cli/ScanRun.h"
#include "cli/TerminalPlatform.h"
#include "startup/ProgramFolder.h"
#include "startup/ProgramModule.h"

namespace {

int runPrintoutModule(const Request& request, const QString& programFolder, int argc, char* argv[])
{
    const ModuleEntry loaded = loadModuleEntry(QString::fromLatin1(PrintoutModuleFile), PrintoutModuleEntry,
                                               programModuleFolders(executableFolder()));
    if (!loaded.entry) {
        writeError(QStringLiteral("miltena-label: ") + loaded.failure);
        return exitStatus::Failed;
    }
    return reinterpret_cast<RunPrintout>(loaded.entry)(request, programFolder, argc, argv);
}

}  // namespace

int runRequest(const Request& request, const QString& programFolder, int argc, char* argv[])
{
    if (request.usesCatalogue())
        return runCatalogueRequest(request, programFolder);
    if (request.prints())
        return runPrintoutModule(request, programFolder, argc, argv);
    TerminalPlatform ui;
    return ScanRun(request, programFolder, ui).run();
}
