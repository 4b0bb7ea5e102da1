#pragma once

#include "sheets/record/MntPara.h"
#include "startup/ListModel.h"
#include "startup/RunState.h"
#include "text/LineTexts.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class Clock;
class FileSystem;
class PrintSurface;
class VolumeServices;
class Trace;
class Platform;
class HeadlessPlatform;
class NoVolumeServices;
class NoPrintSurface;
class DiskCatalogue;
class CatalogueEntry;
class CatalogueWorker;
class QObject;
struct DiskRecord;
struct PrintRecord;

// The services a run talks to; tests pass fakes. files and clock are required.
struct AppServices {
    QString programFolder;
    // The catalogue's home the command line names (a URI or a file); empty: the folder's setting.
    QString catalogue = {};
    FileSystem* files = nullptr;
    VolumeServices* volumes = nullptr;
    PrintSurface* surface = nullptr;
    Clock* clock = nullptr;
    Platform* ui = nullptr;
};

// The program context: owns the shared state, and the windows of a run that shows them, for
// the whole run.
class App {
    // Declared first: what the context makes itself for a service it is not given must
    // exist before the members that refer to it bind.
    std::unique_ptr<HeadlessPlatform> ownUi_;
    std::unique_ptr<NoVolumeServices> ownVolumes_;
    std::unique_ptr<NoPrintSurface> ownSurface_;

public:
    explicit App(const AppServices& services);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // A path in the program's own folder.
    QString programFile(const QString& name) const;

    const QString programFolder;
    const QString catalogueGiven;
    FileSystem& files;
    Clock& clock;
    // Never null: a context given no drives has none that answer, one given no printer
    // prints on nothing. Pointers, so that a test can put its own in.
    VolumeServices* volumes;
    PrintSurface* surface;
    // The desktop the run shows itself on; a context given none runs headless.
    Platform& ui;

    RunState run;
    MntPara mntPara;
    ParaKeyTable ParaKey;
    SheetList sheets;
    ListModel list;

    Trace& trace();

    // The windows of a run that shows them, made by the window layer at their first use
    // (windowsOf and openWindows in windows/AppWindows.h) and kept as long as the context;
    // the core never looks inside.
    std::shared_ptr<void>& windowSet() { return windowSet_; }

    // Fills the key table and reads the current sheet into the record, as the main
    // window's load does; false when the sheet file cannot be opened.
    bool readCurrentSheet();

    // The disk catalogue of the program folder, opened at its first use, kept by a worker
    // thread. Runs the work on it after every write handed over before and waits for it; a
    // catalogue that cannot be opened or fails is told to the user once, and the run goes on
    // without it. False when the work did not run or failed.
    bool useCatalogue(const std::function<void(DiskCatalogue&)>& work);
    // Hands the scan to the catalogue and returns at once; the entry learns its disk when
    // the scan is written.
    std::shared_ptr<CatalogueEntry> recordScan(DiskRecord disk);
    // Hands the print to the catalogue, kept with the entry of the list on the main window.
    void recordPrint(PrintRecord print);
    // Hands the print of another list to the catalogue, kept with its entry; the texts are
    // its lines, which make the entry again if its disk was removed meanwhile.
    void recordPrint(const std::shared_ptr<CatalogueEntry>& entry, PrintRecord print, LineTexts texts);
    // Gives back the room of removed disks, after the writes handed over; returns at once.
    void compactCatalogue();
    // Waits until every catalogue write handed over is done and tells what it left to tell.
    void finishCatalogueWrites();
    // The catalogue entry of the list on the main window (none for none): a print is kept with it.
    std::shared_ptr<CatalogueEntry> catalogueDisk;
    // The list came from the catalogue, not from a disk there now: no title file is written.
    bool listWithoutDisk = false;

private:
    CatalogueWorker& catalogue();
    void tellCatalogueMessages();

    std::unique_ptr<Trace> trace_;
    // After the trace, so the windows still trace as they close; before the catalogue.
    std::shared_ptr<void> windowSet_;
    // Receives, on the window's thread, the worker's word that a message waits.
    std::unique_ptr<QObject> catalogueMessages_;
    // Last, so that it finishes its writes while everything else is still there.
    std::unique_ptr<CatalogueWorker> catalogue_;
};
