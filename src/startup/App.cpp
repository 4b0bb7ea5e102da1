#include "startup/App.h"

#include "base/NoPrintSurface.h"
#include "base/Platform.h"
#include "drive/NoVolumeServices.h"
#include "startup/Trace.h"

#include <QDir>

App::App(const AppServices& services)
    : programFolder(services.programFolder)
    , files(*services.files)
    , clock(*services.clock)
    , volumes(services.volumes ? services.volumes
                               : (ownVolumes_ = std::make_unique<NoVolumeServices>()).get())
    , surface(services.surface ? services.surface
                               : (ownSurface_ = std::make_unique<NoPrintSurface>()).get())
    , ui(services.ui ? *services.ui : *(ownUi_ = std::make_unique<HeadlessPlatform>()))
    , trace_(std::make_unique<Trace>(*this))
{
}

App::~App() = default;

QString App::programFile(const QString& name) const
{
    return QDir(programFolder).filePath(name);
}

Trace& App::trace()
{
    return *trace_;
}
