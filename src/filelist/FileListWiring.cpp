#include "filelist/FileListWiring.h"

#include "filelist/DiskScan.h"
#include "filelist/TitleFile.h"
#include "startup/App.h"

void wireFileList(App& app)
{
    app.ScanDisk = [&app] { ScanDisk(app); };
    app.WriteTitle = [&app] { WriteTitle(app); };
}
