#include "startup/App.h"

#include "base/NoPrintSurface.h"
#include "base/Platform.h"
#include "catalogue/NullCatalogue.h"
#include "catalogue/SqliteCatalogue.h"
#include "startup/Clock.h"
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

// The catalogue's file in the program folder.

DiskCatalogue& App::catalogue()
{
    if (!catalogue_) {
        OpenedCatalogue opened = openCatalogue(programFile(CatalogueFileName), clock.now().date());
        catalogue_ = std::move(opened.catalogue);
        if (!opened.message.isEmpty())
            tellCatalogueFailure(opened.message);
    }
    return *catalogue_;
}

bool App::useCatalogue(const std::function<void(DiskCatalogue&)>& work)
{
    DiskCatalogue& current = catalogue();
    if (!current.available())
        return false;
    try {
        work(current);
        return true;
    } catch (const CatalogueError& error) {
        tellCatalogueFailure(QStringLiteral("ディスク目録を使えません。目録なしで続けます。") + QChar(10)
                             + error.text());
        catalogue_ = std::make_unique<NullCatalogue>();
        return false;
    }
}

void App::tellCatalogueFailure(const QString& text)
{
    if (catalogueFailureTold_)
        return;
    catalogueFailureTold_ = true;
    ui.MsgBox(text, mb::OKOnly | mb::Exclamation);
}
