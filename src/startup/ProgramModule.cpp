#include "startup/ProgramModule.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#ifndef MILTENA_MODULE_DIR
#define MILTENA_MODULE_DIR "."
#endif

QStringList programModuleFolders(const QString& programFolder)
{
    const QDir program(programFolder);
    return {QDir::cleanPath(program.filePath(QStringLiteral(MILTENA_MODULE_DIR))), program.path()};
}

QStringList programModuleFiles(const QString& fileName, const QStringList& folders)
{
    QStringList files;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo::exists(path))
            files.append(path);
    }
    return files;
}

ModuleEntry loadModuleEntry(const QString& fileName, const char* entryName, const QStringList& folders)
{
    QString failure;
    for (const QString& path : programModuleFiles(fileName, folders)) {
        QLibrary module(path);
        if (void* entry = reinterpret_cast<void*>(module.resolve(entryName)))
            return {entry, {}};
        failure = module.errorString();
    }
    if (failure.isEmpty())
        failure = QStringLiteral("%1 が %2 にありません。").arg(fileName, folders.join(QStringLiteral(", ")));
    return {nullptr, failure};
}
