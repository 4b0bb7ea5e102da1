#include "filelist/ScanCommands.h"

#include "filelist/DiskScan.h"
#include "filelist/ScanRecord.h"
#include "filelist/TitleFile.h"

#include <utility>

void ScanCommands::scan(ScanView& view)
{
    ScanOutcome outcome = ScanDisk(app_, view);
    if (outcome.listed)
        keepScan(app_, view, std::move(outcome.lines));
}

void ScanCommands::writeTitle(const ScanView& view)
{
    WriteTitle(app_, view);
}
