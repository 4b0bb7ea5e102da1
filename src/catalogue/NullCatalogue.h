#pragma once

#include "catalogue/DiskCatalogue.h"

// Stands in when the catalogue cannot be opened: keeps nothing and finds nothing, so the
// program goes on as if it had none.
class NullCatalogue : public DiskCatalogue {
public:
    bool available() const override { return false; }
    int64_t recordScan(DiskRecord) override { return 0; }
    bool recordPrint(int64_t, const PrintRecord&) override { return false; }
    QList<SearchHit> search(const QString&, int) override { return {}; }
    std::optional<DiskRecord> disk(int64_t) override { return std::nullopt; }
    QList<PrintRecord> prints(int64_t) override { return {}; }
    QList<DiskSummary> disks() override { return {}; }
    bool removeDisk(int64_t) override { return false; }
    int64_t sizeBytes() override { return 0; }
    int diskCount() override { return 0; }
    void compact() override {}
};
