#include "cli/QueueCalls.h"

#include "startup/ProgramFolder.h"
#include "startup/ProgramModule.h"

QueueCalls* loadQueueCalls(QString& failure)
{
    const ModuleEntry loaded = loadModuleEntry(QString::fromLatin1(QueueCallsModuleFile), QueueCallsModuleEntry,
                                               programModuleFolders(executableFolder()));
    if (!loaded.entry) {
        failure = loaded.failure;
        return nullptr;
    }
    return reinterpret_cast<MakeQueueCalls>(loaded.entry)();
}
