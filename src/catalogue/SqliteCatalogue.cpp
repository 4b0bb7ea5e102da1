#include "catalogue/SqliteCatalogue.h"

#include "catalogue/NullCatalogue.h"
#include "catalogue/SearchText.h"
#include "catalogue/SqliteError.h"
#include "catalogue/StoredBlob.h"
#include "catalogue/StoredList.h"
#include "catalogue/StoredRows.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>

namespace {

// The page cache a connection keeps, in KiB: eight pages. Small: a big disk's write spills
// its pages to the journal as it goes, and a list is compared and written in place a page at
// a time, so a bigger cache saves little time (a 30,000-line disk's write took about as long
// with four times the size) and stays in the window's memory while the program runs.
constexpr int CacheKiB = 64;
constexpr int PageBytes = 8192;

// A disk's list in one row (see StoredList): a disk of tens of thousands of lines is one
// stored value, not as many rows and index entries.
const char* const ListsTable =
    "CREATE TABLE disk_lists(disk INTEGER PRIMARY KEY REFERENCES disks(id) ON DELETE CASCADE,"
    " lines BLOB NOT NULL, folded BLOB NOT NULL)";
// One document a disk, its folded lines: trigrams find the disks that hold any part of a
// name (Japanese written without spaces included), and only their lists are then read.
// Contentless, as disk_lists holds the text already.
const char* const WordsTable = "CREATE VIRTUAL TABLE disk_words USING fts5(folded, content='', tokenize='trigram')";

// A disk's id is never given again once its disk is removed, so a script that kept one
// cannot remove another disk with it. The title and time of its last print stand beside the
// scanned ones: the printed title is what names the disk to its owner.
QByteArray disksTable(const char* name)
{
    return QByteArray("CREATE TABLE ") + name
        + "(id INTEGER PRIMARY KEY AUTOINCREMENT, identity TEXT NOT NULL UNIQUE, label TEXT,"
          " serial INTEGER, file_system TEXT, total_bytes INTEGER, title TEXT, title_folded TEXT,"
          " usage TEXT, scanned TEXT, drive TEXT, scan_root TEXT, disk_all INTEGER,"
          " line_count INTEGER NOT NULL DEFAULT 0, printed_title TEXT, printed_title_folded TEXT,"
          " printed TEXT, uuid TEXT)";
}

// The columns the second version's disks had.
const char* const SecondDiskColumns =
    "id, identity, label, serial, file_system, total_bytes, title, title_folded, usage, scanned, drive,"
    " scan_root, disk_all, line_count";

const char* const SchemaStatements[] = {
    ListsTable,
    WordsTable,
    "CREATE TABLE prints(id INTEGER PRIMARY KEY, disk INTEGER NOT NULL REFERENCES disks(id)"
    " ON DELETE CASCADE, printed TEXT, sheet TEXT, position INTEGER, kind TEXT, usage TEXT,"
    " cells TEXT)",
};

}  // namespace

SqliteCatalogue::SqliteCatalogue(const QString& path, int busyTimeoutMs) : path_(path), db_(path, busyTimeoutMs)
{
    prepareSchema();
}

SqliteCatalogue::~SqliteCatalogue() = default;

void SqliteCatalogue::prepareSchema()
{
    // Reading the version is the first read of the file, so a damaged file shows here.
    const int found = schemaVersion();
    if (found > SchemaVersion)
        throw CatalogueError(QStringLiteral("この目録は新しい版のプログラムが作ったものです"));
    // Takes effect only in a file still empty: bigger pages make a big disk's list a shorter
    // chain of pages to write.
    db_.execute(QByteArray("PRAGMA page_size=") + QByteArray::number(PageBytes));
    db_.execute("PRAGMA journal_mode=WAL");
    // In WAL mode NORMAL syncs at each checkpoint, not at each commit: a killed program loses
    // nothing committed, and a power loss only the last commits, never the file's soundness.
    db_.execute("PRAGMA synchronous=NORMAL");
    db_.execute(QByteArray("PRAGMA cache_size=-") + QByteArray::number(CacheKiB));
    // A table made again in place of an older one must not take its rows' prints and
    // lists with it, so the keys are enforced only once the schema is in its form.
    db_.execute("PRAGMA foreign_keys=OFF");
    if (found < SchemaVersion)
        inTransaction([this] { createSchema(); });
    db_.execute("PRAGMA foreign_keys=ON");
}

int SqliteCatalogue::schemaVersion()
{
    return int(number("PRAGMA user_version"));
}

int64_t SqliteCatalogue::number(const char* query)
{
    SqliteStatement statement = db_.prepare(query);
    const int64_t found = statement.next() ? statement.integer(0) : 0;
    statement.reset();
    return found;
}

void SqliteCatalogue::createSchema()
{
    // Another program may have made the schema while this one waited for the lock.
    const int found = schemaVersion();
    if (found >= SchemaVersion)
        return;
    if (found == 0) {
        db_.execute(disksTable("disks"));
        for (const char* statement : SchemaStatements)
            db_.execute(statement);
    }
    if (found == 1)
        moveLinesIntoLists();
    if (found == 1 || found == 2)
        keepPrintedTitles();
    // The fourth version keeps the file system's UUID beside the label and serial.
    if (found == 3)
        db_.execute("ALTER TABLE disks ADD COLUMN uuid TEXT");
    db_.execute(QByteArray("PRAGMA user_version=") + QByteArray::number(SchemaVersion));
}

// The first version kept a row a line; each disk's lines move into its one row, in order, and
// the index is made again from them.
void SqliteCatalogue::moveLinesIntoLists()
{
    db_.execute(ListsTable);
    db_.execute("ALTER TABLE disks ADD COLUMN line_count INTEGER NOT NULL DEFAULT 0");
    db_.execute("DROP TABLE disk_words");
    db_.execute(WordsTable);
    SqliteStatement ids = db_.prepare("SELECT id FROM disks");
    QList<int64_t> disks;
    while (ids.next())
        disks.append(ids.integer(0));
    SqliteStatement lines = db_.prepare("SELECT level, name FROM lines WHERE disk = ? ORDER BY position");
    SqliteStatement count = db_.prepare("UPDATE disks SET line_count = ? WHERE id = ?");
    for (const int64_t disk : disks) {
        lines.bind(0, disk);
        DiskList list;
        while (lines.next())
            list.append(int(lines.integer(0)), lines.text(1));
        writeList(disk, list);
        count.bind(0, int64_t(list.size())).bind(1, disk).run();
    }
    db_.execute("DROP TABLE lines");
}

// The third version's disks table counts ids on (AUTOINCREMENT) and holds each disk's last
// print; it is made anew, its rows copied, and the last print of each disk read into it.
void SqliteCatalogue::keepPrintedTitles()
{
    db_.execute(disksTable("disks_new"));
    db_.execute(QByteArray("INSERT INTO disks_new(") + SecondDiskColumns + ") SELECT " + SecondDiskColumns
                + " FROM disks");
    db_.execute("DROP TABLE disks");
    db_.execute("ALTER TABLE disks_new RENAME TO disks");
    SqliteStatement last = db_.prepare(
        "SELECT p.disk, p.printed, p.cells FROM prints p WHERE p.id = (SELECT max(id) FROM prints WHERE disk = p.disk)");
    while (last.next())
        notePrint(last.integer(0), dateTimeOf(last.text(1)), cellsOf(last.text(2)));
}

void SqliteCatalogue::notePrint(int64_t disk, const QDateTime& printed, const QStringList& cells)
{
    const QString title = cells.value(0);
    db_.prepare("UPDATE disks SET printed_title = ?, printed_title_folded = ?, printed = ? WHERE id = ?")
        .bind(0, title)
        .bind(1, foldForSearch(title))
        .bind(2, printed.toString(Qt::ISODate))
        .bind(3, disk)
        .run();
}

void SqliteCatalogue::inTransaction(const std::function<void()>& work)
{
    // BEGIN IMMEDIATE takes the write lock first, so two writers wait for each other
    // (within the busy timeout) rather than one failing half-way.
    inTransaction("BEGIN IMMEDIATE", work);
}

void SqliteCatalogue::inTransaction(const char* begin, const std::function<void()>& work)
{
    ::inTransaction([this](const char* statement) { db_.execute(statement); }, begin, work);
}

int64_t SqliteCatalogue::diskIdOf(const QString& identityKey)
{
    SqliteStatement query = db_.prepare("SELECT id FROM disks WHERE identity = ?");
    query.bind(0, identityKey);
    const int64_t id = query.next() ? query.integer(0) : 0;
    query.reset();
    return id;
}

int64_t SqliteCatalogue::recordScan(DiskRecord disk)
{
    int64_t id = 0;
    inTransaction([&] {
        const auto [found, key] = entryFor(
            disk.identity, disk.lines, [this](const QString& exact) { return diskIdOf(exact); },
            [this](const QString& weak, const DiskList& lines) { return weakEntryOf(weak, lines); });
        id = found;
        SqliteStatement write = db_.prepare(
            id == 0 ? "INSERT INTO disks(label, serial, file_system, total_bytes, title,"
                      " title_folded, usage, scanned, drive, scan_root, disk_all, line_count,"
                      " uuid, identity) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                    : "UPDATE disks SET label = ?, serial = ?, file_system = ?,"
                      " total_bytes = ?, title = ?, title_folded = ?, usage = ?,"
                      " scanned = ?, drive = ?, scan_root = ?, disk_all = ?, line_count = ?,"
                      " uuid = ? WHERE id = ?");
        write.bind(0, disk.identity.label).bind(1, int64_t(disk.identity.serial)).bind(2, disk.identity.fileSystem);
        write.bind(3, disk.identity.totalBytes).bind(4, disk.title).bind(5, foldForSearch(disk.title));
        write.bind(6, disk.usage).bind(7, disk.scanned.toString(Qt::ISODate)).bind(8, disk.drive);
        write.bind(9, disk.scanRoot).bind(10, disk.diskAll).bind(11, int64_t(disk.lines.size()));
        write.bind(12, disk.identity.uuid.toLower());
        if (id == 0)
            write.bind(13, key);
        else
            write.bind(13, id);
        write.run();
        if (id == 0)
            id = diskIdOf(key);
        // An entry made before its volume's UUID was read goes by the UUID from now on.
        else if (!disk.identity.uuid.isEmpty())
            db_.prepare("UPDATE disks SET identity = ? WHERE id = ?").bind(0, key).bind(1, id).run();
        writeList(id, std::move(disk.lines));
    });
    return id;
}

// A weak identity (no label, no serial) is shared by every such volume of one size and file
// system at one letter: of its entries, the one whose list is of the same disk is this
// disk's; none is when the lists tell two disks, so a different disk never replaces one.
int64_t SqliteCatalogue::weakEntryOf(const QString& key, const DiskList& lines)
{
    SqliteStatement entries = db_.prepare(
        "SELECT d.id, l.lines, d.line_count FROM disks d LEFT JOIN disk_lists l ON l.disk = d.id"
        " WHERE d.identity = ?1 OR substr(d.identity, 1, length(?1) + 1) = ?1 || char(31) ORDER BY d.id");
    entries.bind(0, key);
    const QStringList scanned = rootsOf(lines);
    while (entries.next()) {
        const std::optional<QStringList> stored = storedRootsOf(entries.bytesInPlace(1), entries.integer(2));
        if (stored && sameDiskByRoots(*stored, scanned)) {
            const int64_t id = entries.integer(0);
            entries.reset();
            return id;
        }
    }
    return 0;
}


// The list replaces the disk's one, in its row and in the index. A rescan that lists the same
// lines leaves the row as it is, and one that folds to the text the index holds leaves the
// index as it is: the stored values are compared as they are made, a piece at a time, so a
// disk scanned again unchanged costs neither a copy of its list nor the index's work.
void SqliteCatalogue::writeList(int64_t disk, DiskList lines)
{
    Indexed indexed = Indexed::Nothing;
    if (hasList(disk)) {
        const StoredMatch match = storedMatch(disk, lines);
        if (match.lines && match.folded)
            return;
        indexed = match.folded ? Indexed::Same : Indexed::Other;
    }
    StoredList stored = storedListOf(lines);
    // The lines are let go once their stored bytes are made.
    lines = {};
    if (indexed == Indexed::Other)
        forgetDisk(disk);
    // The row is made with room for the bytes, which are then written into it in place, so
    // SQLite makes no copy of them.
    db_.prepare("INSERT OR REPLACE INTO disk_lists(disk, lines, folded) VALUES (?, zeroblob(?), zeroblob(?))")
        .bind(0, disk)
        .bind(1, int64_t(stored.lines.size()))
        .bind(2, int64_t(stored.folded.size()))
        .run();
    check(writeBlob(db_.handle(), "disk_lists", "lines", disk, stored.lines));
    // Each value is let go once written, so the index's work has only the folded lines beside it.
    stored.lines = {};
    check(writeBlob(db_.handle(), "disk_lists", "folded", disk, stored.folded));
    if (indexed == Indexed::Same)
        return;
    // The folded lines are read where they lie, never copied once more to end them as a text.
    db_.prepare("INSERT INTO disk_words(rowid, folded) VALUES (?, ?)").bind(0, disk).bindInPlace(1, stored.folded).run();
}

bool SqliteCatalogue::hasList(int64_t disk)
{
    return hasRow("SELECT 1 FROM disk_lists WHERE disk = ?", disk);
}

bool SqliteCatalogue::hasRow(const char* query, int64_t disk)
{
    SqliteStatement row = db_.prepare(query);
    row.bind(0, disk);
    const bool found = row.next();
    row.reset();
    return found;
}

SqliteCatalogue::StoredMatch SqliteCatalogue::storedMatch(int64_t disk, const DiskList& lines)
{
    StoredComparison json(db_.handle(), "disk_lists", "lines", disk);
    StoredComparison folded(db_.handle(), "disk_lists", "folded", disk);
    writeStoredList(lines, json, folded);
    StoredMatch match;
    check(json.finish(match.lines));
    check(folded.finish(match.folded));
    return match;
}

void SqliteCatalogue::check(int result)
{
    if (result != SQLITE_OK)
        throw SqliteError(result, QString::fromUtf8(sqlite3_errstr(result)));
}

// A contentless index forgets a document when told its text, which the disk's list still holds.
void SqliteCatalogue::forgetDisk(int64_t disk)
{
    if (const std::optional<QByteArray> folded = indexedText(disk))
        forgetIndexed(disk, *folded);
}

// The folded lines the index holds for the disk; nothing for a disk without a list.
std::optional<QByteArray> SqliteCatalogue::indexedText(int64_t disk)
{
    SqliteStatement document = db_.prepare("SELECT folded FROM disk_lists WHERE disk = ?");
    document.bind(0, disk);
    std::optional<QByteArray> folded = document.next() ? std::optional(document.bytes(0)) : std::nullopt;
    document.reset();
    return folded;
}

void SqliteCatalogue::forgetIndexed(int64_t disk, const QByteArray& folded)
{
    db_.prepare("INSERT INTO disk_words(disk_words, rowid, folded) VALUES ('delete', ?, ?)")
        .bind(0, disk)
        .bindInPlace(1, folded)
        .run();
}

bool SqliteCatalogue::recordPrint(int64_t disk, const PrintRecord& print)
{
    bool known = false;
    inTransaction([&] {
        known = isKnown(disk);
        if (!known)
            return;
        SqliteStatement insert = db_.prepare(
            "INSERT INTO prints(disk, printed, sheet, position, kind, usage, cells) VALUES (?, ?, ?, ?, ?, ?, ?)");
        insert.bind(0, disk).bind(1, print.printed.toString(Qt::ISODate)).bind(2, print.sheet);
        insert.bind(3, int64_t(print.position)).bind(4, print.kind).bind(5, print.usage).bind(6, cellsText(print.cells));
        insert.run();
        notePrint(disk, print.printed, print.cells);
    });
    return known;
}

bool SqliteCatalogue::isKnown(int64_t disk)
{
    return hasRow("SELECT 1 FROM disks WHERE id = ?", disk);
}

int SqliteCatalogue::diskCount()
{
    return int(number("SELECT count(*) FROM disks"));
}

// The pages deleted disks left are given back to the file system, and the journal emptied.
void SqliteCatalogue::compact()
{
    db_.execute("VACUUM");
    db_.execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

std::optional<DiskRecord> SqliteCatalogue::disk(int64_t id)
{
    SqliteStatement head = db_.prepare(QByteArray("SELECT ") + DiskColumns
                                       + " FROM disks d LEFT JOIN disk_lists l ON l.disk = d.id WHERE d.id = ?");
    head.bind(0, id);
    if (!head.next())
        return std::nullopt;
    DiskRecord disk = diskOfColumns([&](int column) { return head.text(column); },
                                    [&](int column) { return head.integer(column); }, head.bytes(10));
    head.reset();
    const QList<PrintRecord> printed = prints(id);
    if (!printed.isEmpty())
        disk.lastPrint = std::make_shared<PrintRecord>(printed.last());
    return disk;
}

QList<PrintRecord> SqliteCatalogue::prints(int64_t disk)
{
    SqliteStatement query =
        db_.prepare("SELECT printed, sheet, position, kind, cells, usage FROM prints WHERE disk = ? ORDER BY id");
    query.bind(0, disk);
    QList<PrintRecord> records;
    while (query.next())
        records.append({dateTimeOf(query.text(0)), query.text(1), int(query.integer(2)), query.text(3),
                        cellsOf(query.text(4)), query.text(5)});
    return records;
}

QList<DiskSummary> SqliteCatalogue::disks()
{
    // A list that is no JSON array of as many lines as counted cannot be read; SQLite tells
    // that without a copy of each list.
    SqliteStatement query = db_.prepare(
        QByteArray("SELECT d.id, ") + ShownTitle
        + ", d.scanned, d.drive, d.line_count,"
          " CASE WHEN json_valid(l.lines) THEN json_type(l.lines) = 'array'"
          " AND json_array_length(l.lines) = d.line_count ELSE 0 END, d.label, d.printed"
          " FROM disks d LEFT JOIN disk_lists l ON l.disk = d.id ORDER BY d.scanned DESC, d.id");
    QList<DiskSummary> summaries;
    while (query.next())
        summaries.append({query.integer(0), query.text(1), dateTimeOf(query.text(2)), query.text(3),
                          int(query.integer(4)), query.integer(5) == 0, query.text(6), dateTimeOf(query.text(7))});
    return summaries;
}

bool SqliteCatalogue::removeDisk(int64_t id)
{
    bool removed = false;
    inTransaction([&] {
        removed = isKnown(id);
        if (removed)
            forgetDisk(id);
        db_.prepare("DELETE FROM disks WHERE id = ?").bind(0, id).run();
    });
    return removed;
}

int64_t SqliteCatalogue::sizeBytes()
{
    int64_t total = 0;
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        total += QFileInfo(path_ + suffix).size();
    return total;
}

namespace {

// The first free "<file>-corrupt-YYYYMMDD" (then "-2", "-3" …), so an older one stays too.
QString asideName(const QString& path, const QDate& today)
{
    const QString base = path + QStringLiteral("-corrupt-") + today.toString(QStringLiteral("yyyyMMdd"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

// Moves the file and its journal aside; false when it could not be moved.
bool keepAside(const QString& path, const QString& aside)
{
    if (!QFile::rename(path, aside))
        return false;
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFileInfo::exists(path + suffix))
            QFile::rename(path + suffix, aside + suffix);
    }
    return true;
}


}  // namespace

OpenedCatalogue withoutCatalogue(const QString& reason)
{
    return {std::make_unique<NullCatalogue>(),
            QStringLiteral("ディスク目録を開けません。目録なしで続けます。") + QChar(10) + reason};
}

OpenedCatalogue openCatalogue(const QString& path, const QDate& today, int busyTimeoutMs)
{
    try {
        return {std::make_unique<SqliteCatalogue>(path, busyTimeoutMs), QString()};
    } catch (const SqliteError& error) {
        if (!error.damaged())
            return withoutCatalogue(error.text());
        const QString aside = asideName(path, today);
        if (!keepAside(path, aside))
            return withoutCatalogue(QStringLiteral("壊れた目録 %1 を移せません").arg(path));
        const QString kept = QStringLiteral("ディスク目録が壊れていたため %1 として残し、新しい目録を始めます。").arg(aside);
        try {
            return {std::make_unique<SqliteCatalogue>(path, busyTimeoutMs), kept};
        } catch (const CatalogueError& error) {
            return withoutCatalogue(kept + QChar(10) + error.text());
        }
    } catch (const CatalogueError& error) {
        return withoutCatalogue(error.text());
    }
}
