#include "startup/App.h"

#include "base/NoPrintSurface.h"
#include "base/Platform.h"
#include "startup/CatalogueHome.h"
#include "catalogue/CatalogueWorker.h"
#include "startup/Clock.h"
#include "drive/NoVolumeServices.h"
#include "startup/Trace.h"

#include <QDir>
#include <QObject>
#include <cstdio>

App::App(const AppServices& services)
    : programFolder(services.programFolder)
    , catalogueGiven(services.catalogue)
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

App::~App()
{
    // A scan handed over just before the window closed is written before the program ends;
    // a failure then can only be said on the terminal.
    if (!catalogue_)
        return;
    catalogue_->finish();
    for (const QString& text : catalogue_->takeMessages())
        std::fprintf(stderr, "miltena-print: %s\n", qPrintable(text));
}

QString App::programFile(const QString& name) const
{
    return QDir(programFolder).filePath(name);
}

Trace& App::trace()
{
    return *trace_;
}

CatalogueWorker& App::catalogue()
{
    if (!catalogue_) {
        catalogueMessages_ = std::make_unique<QObject>();
        const CatalogueHome home = catalogueHomeOf(programFolder, catalogueGiven);
        const QDate today = clock.now().date();
        QObject* receiver = catalogueMessages_.get();
        // A server's writes that find it away are kept in the program folder until it answers.
        catalogue_ = std::make_unique<CatalogueWorker>(
            [home, today] { return openHome(home, today); },
            [this, receiver] {
                QMetaObject::invokeMethod(receiver, [this] { tellCatalogueMessages(); }, Qt::QueuedConnection);
            },
            home.onServer() ? std::make_unique<UnsentWrites>(programFolder, home.server) : nullptr);
    }
    return *catalogue_;
}

bool App::useCatalogue(const std::function<void(DiskCatalogue&)>& work)
{
    const bool done = catalogue().use(work);
    tellCatalogueMessages();
    return done;
}

std::shared_ptr<CatalogueEntry> App::recordScan(DiskRecord disk)
{
    return catalogue().recordScan(std::move(disk));
}

void App::recordPrint(PrintRecord print)
{
    recordPrint(catalogueDisk, std::move(print), list.LineList);
}

void App::recordPrint(const std::shared_ptr<CatalogueEntry>& entry, PrintRecord print, LineTexts texts)
{
    if (entry)
        catalogue().recordPrint(entry, std::move(print), std::move(texts));
}

void App::compactCatalogue()
{
    catalogue().compact();
}

void App::finishCatalogueWrites()
{
    if (!catalogue_)
        return;
    catalogue_->finish();
    tellCatalogueMessages();
}

void App::tellCatalogueMessages()
{
    if (!catalogue_)
        return;
    // The worker leaves a failure once, and once the news that it works again.
    for (const QString& text : catalogue_->takeMessages())
        ui.MsgBox(text, mb::OKOnly | mb::Exclamation);
}
