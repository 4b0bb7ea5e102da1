#include "cli/QueueCalls.h"

#include "startup/ProgramFolder.h"
#include "startup/ProgramModule.h"

QueueCalls* loadQueueCalls(QString& failure)
{
    static QueueCalls* calls = nullptr;
    if (calls)
        return calls;
    const ModuleEntry loaded = loadModuleEntry(QString::fromLatin1(QueueCallsModuleFile), QueueCallsModuleEntry,
                                               programModuleFolders(executableFolder()));
    if (!loaded.entry) {
        failure = loaded.failure;
        return nullptr;
    }
    calls = reinterpret_cast<MakeQueueCalls>(loaded.entry)();
    return calls;
}
