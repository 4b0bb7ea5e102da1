#include "print/PrintQueueModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

#ifndef MILTENA_PRINT_QUEUES_DIR
#define MILTENA_PRINT_QUEUES_DIR "."
#endif

namespace {

// The module's file in each of the folders that holds one, in the folders' order.
QStringList moduleFilesIn(const QStringList& folders)
{
    QStringList files;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(PrintQueueModuleFile));
        if (QFileInfo::exists(path))
            files.append(path);
    }
    return files;
}

}  // namespace

LoadedPrintQueues loadPrintQueueModule(const QStringList& folders)
{
    QString failure;
    for (const QString& path : moduleFilesIn(folders)) {
        // Never unloaded: the print system's objects live until the program ends.
        QLibrary module(path);
        if (const auto make = reinterpret_cast<MakePrintQueues>(module.resolve(PrintQueueModuleEntry)))
            return {std::unique_ptr<PrintQueueAccess>(make()), {}};
        failure = module.errorString();
    }
    if (failure.isEmpty())
        failure = QStringLiteral("%1 が %2 にありません。")
                      .arg(QString::fromLatin1(PrintQueueModuleFile), folders.join(QStringLiteral(", ")));
    return {nullptr, failure};
}

std::jthread preloadPrintQueueModule(const QStringList& folders, std::function<void(const QString&)> opened)
{
    const QStringList files = moduleFilesIn(folders);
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
    const QDir program(QCoreApplication::applicationDirPath());
    return {QDir::cleanPath(program.filePath(QStringLiteral(MILTENA_PRINT_QUEUES_DIR))), program.path()};
}
