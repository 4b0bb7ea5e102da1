#include "filelist/FileListWiring.h"

#include "filelist/DiskScan.h"
#include "filelist/ScanRecord.h"
#include "filelist/TitleFile.h"
#include "startup/App.h"

void wireFileList(App& app, ScanView& view)
{
    // The window's F7 keeps each scan in the catalogue; a scan from the shell writes nothing.
    app.ScanDisk = [&app, &view] {
        ScanOutcome scan = ScanDisk(app, view);
        if (scan.listed)
            keepScan(app, view, std::move(scan.lines));
    };
    app.WriteTitle = [&app, &view] { WriteTitle(app, view); };
}
