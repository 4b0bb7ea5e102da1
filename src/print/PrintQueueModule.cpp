#include "print/PrintQueueModule.h"

#include "startup/ProgramModule.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <dlfcn.h>

namespace {

// The module stays open on purpose: a loader of the same process finds it in place.
QByteArray openedDefaultQueue(const char* moduleFile)
{
    void* module = dlopen(moduleFile, RTLD_NOW | RTLD_LOCAL);
    const auto name = module ? reinterpret_cast<DefaultQueueName>(dlsym(module, PrintQueueDefaultEntry)) : nullptr;
    char buffer[256] = {};
    if (name)
        name(buffer, sizeof buffer);
    return QByteArray(buffer);
}

}  // namespace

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
    // A file that does not open leaves the loader to say why.
    return std::jthread([file = QFile::encodeName(files.constFirst()), opened = std::move(opened)] {
        const QByteArray name = openedDefaultQueue(file.constData());
        if (opened)
            opened(QString::fromUtf8(name));
    });
}

int writeDefaultQueueOf(const char* moduleFile)
{
    const QByteArray name = openedDefaultQueue(moduleFile);
    return std::fwrite(name.constData(), 1, size_t(name.size()), stdout) == size_t(name.size()) ? 0 : 1;
}

DefaultQueueQuestion::DefaultQueueQuestion(const QString& program, const QStringList& folders,
                                           std::function<void(const QString&)> answered)
{
    const QStringList files = programModuleFiles(QString::fromLatin1(PrintQueueModuleFile), folders);
    if (files.isEmpty())
        return;
    child_ = new QProcess(this);
    child_->setStandardInputFile(QProcess::nullDevice());
    child_->setStandardErrorFile(QProcess::nullDevice());
    connect(child_, &QProcess::finished, this, [this, answered](int status, QProcess::ExitStatus how) {
        const bool told = how == QProcess::NormalExit && status == 0;
        answered(told ? QString::fromUtf8(child_->readAllStandardOutput()) : QString());
    });
    // A child that never starts gives no finish.
    connect(child_, &QProcess::errorOccurred, this, [answered](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            answered(QString());
    });
    child_->start(program, {QString::fromLatin1(DefaultQueueOption), files.constFirst()});
}

DefaultQueueQuestion::~DefaultQueueQuestion()
{
    if (child_ && child_->state() != QProcess::NotRunning) {
        child_->disconnect(this);
        child_->kill();
        child_->waitForFinished();
    }
}

QStringList printQueueModuleFolders()
{
    return programModuleFolders(QCoreApplication::applicationDirPath());
}
