#include "filelist/FileListWiring.h"

#include "filelist/DiskScan.h"
#include "filelist/TitleFile.h"
#include "startup/App.h"

void wireFileList(App& app, ScanView& view)
{
    app.ScanDisk = [&app, &view] { ScanDisk(app, view); };
    app.WriteTitle = [&app, &view] { WriteTitle(app, view); };
}
