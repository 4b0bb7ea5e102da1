#include "catalogue/CatalogueCopy.h"

#include <algorithm>

CopyCount copyCatalogue(DiskCatalogue& from, DiskCatalogue& to)
{
    CopyCount count;
    QList<DiskSummary> disks = from.disks();
    // The oldest first, so the destination gives its ids in the order the disks were scanned.
    std::reverse(disks.begin(), disks.end());
    for (const DiskSummary& summary : disks) {
        std::optional<DiskRecord> disk = from.disk(summary.id);
        if (!disk)
            continue;  // removed meanwhile
        if (disk->damaged) {
            count.damaged.append(summary);
            continue;
        }
        const QList<PrintRecord> prints = from.prints(summary.id);
        const int64_t id = to.recordScan(std::move(*disk));
        const QList<PrintRecord> there = to.prints(id);
        for (const PrintRecord& print : prints) {
            if (there.contains(print)) {
                ++count.printsKept;
            } else if (to.recordPrint(id, print)) {
                ++count.prints;
            }
        }
        ++count.disks;
    }
    return count;
}
