#include "cli/CatalogueRun.h"

#include "catalogue/SqliteCatalogue.h"
#include "cli/CatalogueOutput.h"
#include "cli/ExitStatus.h"
#include "cli/TerminalPlatform.h"
#include "filelist/ListExport.h"
#include "filelist/ScanRecord.h"
#include "startup/Clock.h"
#include "startup/ListModel.h"

#include <QDir>
#include <QFileInfo>

namespace {

// More lines than any catalogue of real disks matches; find prints every hit.
constexpr int FindLimit = 1000000;

// A disk whose list cannot be read is said on standard error and left out of the records,
// so that it is shown neither with a count nor without its lines; the run then fails.
template <typename Record>
int sayDamaged(QList<Record>& records, int64_t Record::*disk)
{
    int status = exitStatus::Done;
    records.removeIf([&](const Record& record) {
        if (record.damaged) {
            writeError(damagedDisk(record.*disk, record.title));
            status = exitStatus::Failed;
        }
        return record.damaged;
    });
    return status;
}

class CatalogueRun {
public:
    CatalogueRun(const Request& request, const QString& programFolder)
        : request_(request), path_(QDir(programFolder).filePath(CatalogueFileName))
    {
    }

    int run()
    {
        // Looking makes no file: a folder whose window program never scanned has no disks.
        if (!QFileInfo::exists(path_))
            return withoutCatalogue();
        SystemClock clock;
        OpenedCatalogue opened = openCatalogue(path_, clock.now().date());
        if (!opened.message.isEmpty()) {
            writeError(opened.message);
            return exitStatus::Failed;
        }
        try {
            return runOn(*opened.catalogue);
        } catch (const CatalogueError& error) {
            writeError(QStringLiteral("ディスク目録を使えません。") + QChar(10) + error.text());
            return exitStatus::Failed;
        }
    }

private:
    int withoutCatalogue()
    {
        switch (request_.command) {
        case Command::Find: writeOutBytes(hitsAs(request_.format, {})); return exitStatus::Failed;
        case Command::CatalogueList: writeOutBytes(disksAs(request_.format, {})); break;
        default: writeError(noDisk(request_.diskId)); return exitStatus::Failed;
        }
        return exitStatus::Done;
    }

    int runOn(DiskCatalogue& catalogue)
    {
        switch (request_.command) {
        case Command::Find: return find(catalogue);
        case Command::CatalogueList: return listDisks(catalogue);
        case Command::CatalogueExport: return exportDisk(catalogue);
        default: return removeDisk(catalogue);
        }
    }

    int find(DiskCatalogue& catalogue)
    {
        QList<SearchHit> hits = catalogue.search(request_.findText, FindLimit);
        // As grep does, nothing found is a run that failed, so a script can tell.
        const int status = hits.isEmpty() ? exitStatus::Failed : sayDamaged(hits, &SearchHit::disk);
        writeOutBytes(hitsAs(request_.format, hits));
        return status;
    }

    int listDisks(DiskCatalogue& catalogue)
    {
        QList<DiskSummary> disks = catalogue.disks();
        const int status = sayDamaged(disks, &DiskSummary::id);
        writeOutBytes(disksAs(request_.format, disks));
        return status;
    }

    int exportDisk(DiskCatalogue& catalogue)
    {
        const std::optional<DiskRecord> disk = catalogue.disk(request_.diskId);
        if (!disk) {
            writeError(noDisk(request_.diskId));
            return exitStatus::Failed;
        }
        if (disk->damaged) {
            writeError(damagedDisk(request_.diskId, disk->title));
            return exitStatus::Failed;
        }
        const ListModel list = recordedListModel(*disk);
        switch (request_.format) {
        case ListFormat::Text: writeOutBytes(listAsText(disk->title, list)); break;
        case ListFormat::Csv: writeOutBytes(listAsCsv(list)); break;
        case ListFormat::Json: writeOutBytes(listAsJson(disk->title, list)); break;
        }
        return exitStatus::Done;
    }

    int removeDisk(DiskCatalogue& catalogue)
    {
        if (catalogue.removeDisk(request_.diskId))
            return exitStatus::Done;
        writeError(noDisk(request_.diskId));
        return exitStatus::Failed;
    }

    const Request& request_;
    QString path_;
};

}  // namespace

QString noDisk(int64_t id)
{
    return QStringLiteral("miltena-label: the catalogue has no disk %1 (catalogue list shows "
                          "the disks)").arg(id);
}

QString damagedDisk(int64_t id, const QString& title)
{
    return QStringLiteral("miltena-label: disk %1: ").arg(id) + damagedEntryText(terminalText(title))
           + QStringLiteral(" (catalogue remove %1 forgets it)").arg(id);
}

int runCatalogueRequest(const Request& request, const QString& programFolder)
{
    return CatalogueRun(request, programFolder).run();
}
