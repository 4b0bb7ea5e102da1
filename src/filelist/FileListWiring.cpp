#include "filelist/FileListWiring.h"

#include "filelist/DiskScan.h"
#include "filelist/ScanRecord.h"
#include "filelist/TitleFile.h"
#include "startup/App.h"

void wireFileList(App& app, ScanView& view)
{
    // The window's F7 keeps each scan in the catalogue; a scan from the shell writes nothing.
    app.ScanDisk = [&app, &view] {
        // Opening the catalogue can take as long as a big disk's scan; opened while the scan
        // reads, its write starts as the window answers and lets the list go sooner.
        app.openCatalogueAhead();
        ScanOutcome scan = ScanDisk(app, view);
        if (scan.listed)
            keepScan(app, view, std::move(scan.lines));
    };
    app.WriteTitle = [&app, &view] { WriteTitle(app, view); };
}
