#include "cli/CatalogueRun.h"

#include "catalogue/CatalogueCopy.h"
#include "startup/CatalogueHome.h"
#include "cli/CatalogueOutput.h"
#include "cli/ExitStatus.h"
#include "cli/TerminalPlatform.h"
#include "filelist/ListExport.h"
#include "filelist/ScanRecord.h"
#include "startup/Clock.h"
#include "startup/ListModel.h"

#include <QFileInfo>
#include <functional>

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
        : request_(request), home_(catalogueHomeOf(programFolder, request.catalogue))
    {
    }

    int run()
    {
        if (request_.command == Command::CatalogueCopy)
            return copy();
        // Looking makes no file: a folder whose window program never scanned has no disks,
        // but a file named with --catalogue that is not there is a mistyped name.
        if (home_.problem.isEmpty() && !home_.onServer() && !QFileInfo::exists(home_.sqlitePath)) {
            if (request_.catalogue.isEmpty())
                return withoutCatalogue();
            return missing(request_.catalogue);
        }
        return onCatalogue(home_, [this](DiskCatalogue& catalogue) { return runOn(catalogue); });
    }

private:
    // Runs the work on the home's catalogue; one that cannot be opened or fails fails the run.
    static int onCatalogue(const CatalogueHome& home, const std::function<int(DiskCatalogue&)>& work)
    {
        SystemClock clock;
        OpenedCatalogue opened = openHome(home, clock.now().date());
        if (!opened.message.isEmpty()) {
            writeError(opened.message);
            return exitStatus::Failed;
        }
        try {
            return work(*opened.catalogue);
        } catch (const CatalogueError& error) {
            writeError(QStringLiteral("ディスク目録を使えません。") + QChar(10) + error.text());
            return exitStatus::Failed;
        }
    }

    static int missing(const QString& name)
    {
        writeError(QStringLiteral("miltena-label: no catalogue %1").arg(name));
        return exitStatus::Failed;
    }

    int copy()
    {
        const CatalogueHome from = catalogueHomeNamed(request_.copyFrom);
        // A source that is not there is no empty catalogue to copy, but a mistyped name.
        if (from.problem.isEmpty() && !from.onServer() && !QFileInfo::exists(from.sqlitePath))
            return missing(request_.copyFrom);
        return onCatalogue(from, [this](DiskCatalogue& source) {
            return onCatalogue(catalogueHomeNamed(request_.copyTo),
                               [&source](DiskCatalogue& destination) { return copyInto(source, destination); });
        });
    }

    static int copyInto(DiskCatalogue& source, DiskCatalogue& destination)
    {
        const CopyCount count = copyCatalogue(source, destination);
        for (const DiskSummary& disk : count.damaged)
            writeError(damagedDisk(disk.id, disk.title));
        writeOut(QStringLiteral("%1 disks and %2 prints copied, %3 prints there already")
                     .arg(count.disks)
                     .arg(count.prints)
                     .arg(count.printsKept));
        return count.damaged.isEmpty() ? exitStatus::Done : exitStatus::Failed;
    }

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
        // False is taken to mean that no disk has this number. Success prints nothing.
        if (catalogue.removeDisk(request_.diskId))
            return exitStatus::Done;
        writeError(noDisk(request_.diskId));
        return exitStatus::Failed;
    }

    const Request& request_;
    CatalogueHome home_;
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
