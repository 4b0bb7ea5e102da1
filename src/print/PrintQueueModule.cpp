#include "print/PrintQueueModule.h"

#include "startup/ProgramModule.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

LoadedPrintQueues loadPrintQueueModule(const QStringList& folders)
{
    const ModuleEntry loaded = loadModuleEntry(QString::fromLatin1(PrintQueueModuleFile), PrintQueueModuleEntry, folders);
    if (!loaded.entry)
        return {nullptr, loaded.failure};
    return {std::unique_ptr<PrintQueueAccess>(reinterpret_cast<MakePrintQueues>(loaded.entry)()), {}};
}

std::jthread preloadPrintQueueModule(const QStringList& folders, std::function<void(const QString&)> opened)
{
    const QStringList files = programModuleFiles(QString::fromLatin1(PrintQueueModuleFile), folders);
    if (files.isEmpty())
        return {};
    // The handle is kept open on purpose: the loader opens the same file again and finds it
    // in place. A file that does not open leaves the loader to say why.
    return std::jthread([file = QFile::encodeName(files.constFirst()), opened = std::move(opened)] {
        void* module = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
        const auto name = module ? reinterpret_cast<DefaultQueueName>(dlsym(module, PrintQueueDefaultEntry)) : nullptr;
        char buffer[256] = {};
        if (name)
            name(buffer, sizeof buffer);
        if (opened)
            opened(QString::fromUtf8(buffer));
    });
}

QStringList printQueueModuleFolders()
{
    return programModuleFolders(QCoreApplication::applicationDirPath());
}
