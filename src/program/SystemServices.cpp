#include "program/SystemServices.h"

#include "mainwin/tk/ReadyAhead.h"
#include "mainwin/tk/Ui.h"
#include "print/PrintQueueModule.h"
#include "print/PrintersMap.h"

#include <QCoreApplication>
#include <QDir>

namespace {

LinuxVolumePaths volumePathsOf(const QString& programFolder)
{
    LinuxVolumePaths paths;
    paths.programFolder = programFolder;
    return paths;
}

}  // namespace

SystemServices::SystemServices(const QString& programFolder, tk::Ui& ui)
    : programFolder_(programFolder),
      ui_(ui),
      volumes_(volumePathsOf(programFolder)),
      surface_(programFolder, clock_, [&ui](const QString& text, bool exclamation) {
          ui.MsgBox(text, exclamation ? mb::Exclamation : mb::OKOnly);
      }, [] { return loadPrintQueueModule(printQueueModuleFolders()); },
      [](std::function<void(const QString&)> opened) {
          return preloadPrintQueueModule(printQueueModuleFolders(), std::move(opened));
      }),
      corrected_(surface_, CorrectedSurface::fromMapFile(
                               files_, QDir(programFolder).filePath(QString::fromLatin1(PrintersMap::kFileName))))
{
}

void SystemServices::askDefaultQueueAfterFirstPaint(QWidget& window)
{
    tk::prepareAfterFirstPaint(window, [this] {
        defaultQueue_ = std::make_unique<DefaultQueueQuestion>(
            QCoreApplication::applicationFilePath(), printQueueModuleFolders(),
            [this](const QString& name) { surface_.learnDefaultQueue(name); });
    });
}

AppServices SystemServices::services()
{
    AppServices services;
    // The pointers refer to this object's members, so it must outlive whatever uses them.
    services.programFolder = programFolder_;
    services.files = &files_;
    services.volumes = &volumes_;
    services.surface = &corrected_;
    services.clock = &clock_;
    services.ui = &ui_;
    return services;
}
