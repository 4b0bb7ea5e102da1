#pragma once

#include "catalogue/DiskCatalogue.h"
#include "catalogue/PgConnection.h"

#include <functional>

// The catalogue in a PostgreSQL database, shared by every computer that names the server:
// the tables of the SQLite file in the same form, pg_trgm's GIN indexes for any part of a
// name, and each write one transaction. Writers take turns on one advisory lock, so two
// scans of one disk on two computers never make two entries of it.
class PgCatalogue : public DiskCatalogue {
public:
    // Connects and makes the tables when the database has none; throws CatalogueError.
    explicit PgCatalogue(const QString& uri);

    bool available() const override { return true; }
    int64_t recordScan(DiskRecord disk) override;
    bool recordPrint(int64_t disk, const PrintRecord& print) override;
    QList<SearchHit> search(const QString& text, int limit) override;
    std::optional<DiskRecord> disk(int64_t id) override;
    QList<PrintRecord> prints(int64_t disk) override;
    QList<DiskSummary> disks() override;
    bool removeDisk(int64_t id) override;
    int64_t sizeBytes() override;
    int diskCount() override;
    void compact() override;

private:
    void checkEncoding();
    void prepareSchema();
    void createSchema();
    void inTransaction(const char* begin, const std::function<void()>& work);
    // A write: one transaction, holding the writers' lock.
    void inWrite(const std::function<void()>& work);
    int64_t diskIdOf(const QString& identityKey);
    int64_t weakEntryOf(const QString& key, const DiskList& lines);
    void writeList(int64_t disk, const DiskList& lines);
    void notePrint(int64_t disk, const QDateTime& printed, const QStringList& cells);
    bool isKnown(int64_t disk);
    QList<SearchHit> titleHits(const QStringList& patterns, int limit);
    QList<SearchHit> lineHits(const QStringList& words, const QStringList& patterns, int limit);
    // What a search of the lines looks for: the words as UTF-8, their LIKE patterns, the hits wanted.
    struct LineSearch {
        QList<QByteArray> texts;
        QList<PgValue> patterns;
        int limit = 0;
    };
    bool answeredAtAGlance(const QStringList& words, const QStringList& patterns, int limit, QList<SearchHit>& hits);
    static void appendRowHits(QList<SearchHit>& hits, const PgResult& rows, const LineSearch& search, int from = 0);
    QList<SearchHit> appendIndexedHits(QList<SearchHit>& hits, const QByteArray& query, int64_t before,
                                       const LineSearch& search);

    PgConnection db_;
};
