#pragma once

#include "catalogue/DiskCatalogue.h"
#include "catalogue/SqliteConnection.h"

#include <QByteArray>
#include <QDate>
#include <functional>
#include <memory>
#include <optional>

// The catalogue in one SQLite file: WAL journal, so a reader never waits for a writer and a
// killed write loses that write only; a busy timeout, so two programs on one folder take
// turns instead of failing; the schema's version in user_version.
class SqliteCatalogue : public DiskCatalogue {
public:
    // Opens or makes the file; throws CatalogueError, damaged() telling a damaged file.
    explicit SqliteCatalogue(const QString& path, int busyTimeoutMs = BusyTimeoutMs);
    ~SqliteCatalogue() override;
    SqliteCatalogue(const SqliteCatalogue&) = delete;
    SqliteCatalogue& operator=(const SqliteCatalogue&) = delete;

    static constexpr int SchemaVersion = 4;
    static constexpr int BusyTimeoutMs = 5000;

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
    void prepareSchema();
    int schemaVersion();
    // The first column of the query's first row; 0 for no row.
    int64_t number(const char* query);
    void createSchema();
    void moveLinesIntoLists();
    void keepPrintedTitles();
    void notePrint(int64_t disk, const QDateTime& printed, const QStringList& cells);
    bool isKnown(int64_t disk);
    void inTransaction(const std::function<void()>& work);
    void inTransaction(const char* begin, const std::function<void()>& work);
    int64_t diskIdOf(const QString& identityKey);
    int64_t weakEntryOf(const QString& key, const DiskList& lines);
    void writeList(int64_t disk, DiskList lines);
    // What the index holds for the disk beside a new folded text.
    enum class Indexed { Nothing, Same, Other };
    bool hasList(int64_t disk);
    // Whether the query, given the disk, finds a row.
    bool hasRow(const char* query, int64_t disk);
    // Which of the disk's stored values the lines would make again.
    struct StoredMatch {
        bool lines = false;
        bool folded = false;
    };
    StoredMatch storedMatch(int64_t disk, const DiskList& lines);
    void check(int result);
    QList<SearchHit> titleHits(const QStringList& words, int limit);
    QList<SearchHit> lineHits(const QStringList& words, int limit);
    QList<int64_t> disksHolding(const QStringList& words);
    void forgetDisk(int64_t disk);
    std::optional<QByteArray> indexedText(int64_t disk);
    void forgetIndexed(int64_t disk, const QByteArray& folded);

    QString path_;
    SqliteConnection db_;
};

// The catalogue of a program folder as the run uses it, and the one sentence to tell the
// user when it could not be had as it was (empty when all is well).
struct OpenedCatalogue {
    std::unique_ptr<DiskCatalogue> catalogue;
    QString message;
};

// No catalogue for the run, and the sentence that tells the user so and why.
OpenedCatalogue withoutCatalogue(const QString& reason);

// The catalogue's file in the program folder.
inline const QString CatalogueFileName = QStringLiteral("Catalogue.db");

// Opens the file; a damaged one is kept aside as "<name>-corrupt-YYYYMMDD" and a new one
// begun; one that cannot be opened at all (locked, unwritable) leaves the run without a
// catalogue.
OpenedCatalogue openCatalogue(const QString& path, const QDate& today,
                              int busyTimeoutMs = SqliteCatalogue::BusyTimeoutMs);
