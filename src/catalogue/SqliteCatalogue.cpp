#include "catalogue/SqliteCatalogue.h"

#include "catalogue/NullCatalogue.h"
#include "catalogue/SearchText.h"
#include "catalogue/StoredBlob.h"
#include "catalogue/StoredList.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <sqlite3.h>

namespace {

// SQLite's own result codes for a file that is no database or a damaged one.
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

// The page cache a connection keeps, in KiB: eight pages. Small: a big disk's write spills
// its pages to the journal as it goes, and a list is compared and written in place a page at
// a time, so a bigger cache saves little time (a 30,000-line disk's write took about as long
// with four times the size) and stays in the window's memory while the program runs.
constexpr int CacheKiB = 64;
constexpr int PageBytes = 8192;

class DamagedCatalogue : public CatalogueError {
public:
    using CatalogueError::CatalogueError;
};

QString uniqueConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("miltena-catalogue-%1").arg(counter.fetchAndAddRelaxed(1));
}

[[noreturn]] void fail(const QSqlError& error)
{
    const int code = error.nativeErrorCode().toInt();
    const QString text = error.text();
    if (code == SqliteCorrupt || code == SqliteNotADatabase)
        throw DamagedCatalogue(text);
    throw CatalogueError(text);
}

// Runs the statement; one that gives no rows is finished at once, since a statement left
// open keeps SQLite from committing.
void run(QSqlQuery& query)
{
    if (!query.exec())
        fail(query.lastError());
    if (!query.isSelect())
        query.finish();
}

// A disk's list in one row (see StoredList): a disk of tens of thousands of lines is one
// stored value, not as many rows and index entries.
const char* const ListsTable =
    "CREATE TABLE disk_lists(disk INTEGER PRIMARY KEY REFERENCES disks(id) ON DELETE CASCADE,"
    " lines BLOB NOT NULL, folded BLOB NOT NULL)";
// One document a disk, its folded lines: trigrams find the disks that hold any part of a
// name (Japanese written without spaces included), and only their lists are then read.
// Contentless, as disk_lists holds the text already.
const char* const WordsTable = "CREATE VIRTUAL TABLE disk_words USING fts5(folded, content='', tokenize='trigram')";

const char* const SchemaStatements[] = {
    "CREATE TABLE disks(id INTEGER PRIMARY KEY, identity TEXT NOT NULL UNIQUE, label TEXT,"
    " serial INTEGER, file_system TEXT, total_bytes INTEGER, title TEXT, title_folded TEXT,"
    " usage TEXT, scanned TEXT, drive TEXT, scan_root TEXT, disk_all INTEGER,"
    " line_count INTEGER NOT NULL DEFAULT 0)",
    ListsTable,
    WordsTable,
    "CREATE TABLE prints(id INTEGER PRIMARY KEY, disk INTEGER NOT NULL REFERENCES disks(id)"
    " ON DELETE CASCADE, printed TEXT, sheet TEXT, position INTEGER, kind TEXT, usage TEXT,"
    " cells TEXT)",
};

// A LIKE pattern that finds the text anywhere, its own % and _ taken literally.
QString containsPattern(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// The text as one FTS phrase: matched as it stands, its quotes doubled.
QString phrase(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QDateTime dateTimeOf(const QVariant& value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODate);
}

QString cellsText(const QStringList& cells)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(cells)).toJson(QJsonDocument::Compact));
}

QStringList cellsOf(const QString& text)
{
    QStringList cells;
    for (const QJsonValue& value : QJsonDocument::fromJson(text.toUtf8()).array())
        cells.append(value.toString());
    return cells;
}

// The stored list's lines; nothing when it cannot be decoded or holds another number of
// lines than was counted, which it lost or gained since.
std::optional<DiskList> readableLines(const QByteArray& stored, const QVariant& counted)
{
    std::optional<DiskList> lines = linesOf(stored);
    if (lines && lines->size() != counted.toLongLong())
        return std::nullopt;
    return lines;
}

}  // namespace

SqliteCatalogue::SqliteCatalogue(const QString& path) : path_(path), connection_(uniqueConnectionName())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    if (!db.isValid())
        throw CatalogueError(QStringLiteral("Qt の SQLite ドライバ (libqt6sql6-sqlite) がありません"));
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!db.open())
        fail(db.lastError());
    if (!blobCallsFound())
        throw CatalogueError(QStringLiteral("Qt の SQLite ドライバとその SQLite に blob の呼び出しが見つかりません"));
    prepareSchema();
}

SqliteCatalogue::~SqliteCatalogue()
{
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

QSqlQuery SqliteCatalogue::prepared(const QString& sql)
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (!query.prepare(sql))
        fail(query.lastError());
    return query;
}

void SqliteCatalogue::prepareSchema()
{
    // Reading the version is the first read of the file, so a damaged file shows here.
    const int found = schemaVersion();
    if (found > SchemaVersion)
        throw CatalogueError(QStringLiteral("この目録は新しい版のプログラムが作ったものです"));
    // Takes effect only in a file still empty: bigger pages make a big disk's list a shorter
    // chain of pages to write.
    execute(QStringLiteral("PRAGMA page_size=%1").arg(PageBytes));
    execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    execute(QStringLiteral("PRAGMA foreign_keys=ON"));
    // In WAL mode NORMAL syncs at each checkpoint, not at each commit: a killed program loses
    // nothing committed, and a power loss only the last commits, never the file's soundness.
    execute(QStringLiteral("PRAGMA synchronous=NORMAL"));
    execute(QStringLiteral("PRAGMA cache_size=-%1").arg(CacheKiB));
    if (found < SchemaVersion)
        inTransaction([this] { createSchema(); });
}

int SqliteCatalogue::schemaVersion()
{
    QSqlQuery version = prepared(QStringLiteral("PRAGMA user_version"));
    run(version);
    const int found = version.next() ? version.value(0).toInt() : 0;
    // A statement left open holds a read transaction, in which the journal cannot change.
    version.finish();
    return found;
}

void SqliteCatalogue::execute(const QString& sql)
{
    QSqlQuery query = prepared(sql);
    run(query);
    query.finish();
}

void SqliteCatalogue::createSchema()
{
    // Another program may have made the schema while this one waited for the lock.
    const int found = schemaVersion();
    if (found >= SchemaVersion)
        return;
    if (found == 1) {
        moveLinesIntoLists();
    } else {
        for (const char* statement : SchemaStatements)
            execute(QString::fromLatin1(statement));
    }
    execute(QStringLiteral("PRAGMA user_version=%1").arg(SchemaVersion));
}

// The first version kept a row a line; each disk's lines move into its one row, in order, and
// the index is made again from them.
void SqliteCatalogue::moveLinesIntoLists()
{
    execute(QString::fromLatin1(ListsTable));
    execute(QStringLiteral("ALTER TABLE disks ADD COLUMN line_count INTEGER NOT NULL DEFAULT 0"));
    execute(QStringLiteral("DROP TABLE disk_words"));
    execute(QString::fromLatin1(WordsTable));
    QSqlQuery ids = prepared(QStringLiteral("SELECT id FROM disks"));
    run(ids);
    QList<int64_t> disks;
    while (ids.next())
        disks.append(ids.value(0).toLongLong());
    ids.finish();
    QSqlQuery lines = prepared(QStringLiteral("SELECT level, name FROM lines WHERE disk = ? ORDER BY position"));
    QSqlQuery count = prepared(QStringLiteral("UPDATE disks SET line_count = ? WHERE id = ?"));
    for (const int64_t disk : disks) {
        lines.bindValue(0, qlonglong(disk));
        run(lines);
        DiskList list;
        while (lines.next())
            list.append(lines.value(0).toInt(), lines.value(1).toString());
        lines.finish();
        writeList(disk, list);
        count.bindValue(0, int(list.size()));
        count.bindValue(1, qlonglong(disk));
        run(count);
    }
    execute(QStringLiteral("DROP TABLE lines"));
}

void SqliteCatalogue::inTransaction(const std::function<void()>& work)
{
    // BEGIN IMMEDIATE takes the write lock first, so two writers wait for each other
    // (within the busy timeout) rather than one failing half-way.
    execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        work();
        execute(QStringLiteral("COMMIT"));
    } catch (...) {
        QSqlQuery rollback(QSqlDatabase::database(connection_, false));
        rollback.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

int64_t SqliteCatalogue::diskIdOf(const QString& identityKey)
{
    QSqlQuery query = prepared(QStringLiteral("SELECT id FROM disks WHERE identity = ?"));
    query.addBindValue(identityKey);
    run(query);
    const int64_t id = query.next() ? query.value(0).toLongLong() : 0;
    query.finish();
    return id;
}

int64_t SqliteCatalogue::recordScan(DiskRecord disk)
{
    int64_t id = 0;
    inTransaction([&] {
        const QString key = disk.identity.key();
        id = diskIdOf(key);
        QSqlQuery write = prepared(
            id == 0 ? QStringLiteral("INSERT INTO disks(label, serial, file_system, total_bytes, title,"
                                     " title_folded, usage, scanned, drive, scan_root, disk_all, line_count,"
                                     " identity) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                    : QStringLiteral("UPDATE disks SET label = ?, serial = ?, file_system = ?,"
                                     " total_bytes = ?, title = ?, title_folded = ?, usage = ?,"
                                     " scanned = ?, drive = ?, scan_root = ?, disk_all = ?, line_count = ?"
                                     " WHERE identity = ?"));
        for (const QVariant& value :
             {QVariant(disk.identity.label), QVariant(disk.identity.serial), QVariant(disk.identity.fileSystem),
              QVariant(qlonglong(disk.identity.totalBytes)), QVariant(disk.title), QVariant(foldForSearch(disk.title)),
              QVariant(disk.usage), QVariant(disk.scanned.toString(Qt::ISODate)), QVariant(disk.drive),
              QVariant(disk.scanRoot), QVariant(qlonglong(disk.diskAll)), QVariant(int(disk.lines.size())),
              QVariant(key)})
            write.addBindValue(value);
        run(write);
        if (id == 0)
            id = diskIdOf(key);
        writeList(id, std::move(disk.lines));
    });
    return id;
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
    QSqlQuery list = prepared(
        QStringLiteral("INSERT OR REPLACE INTO disk_lists(disk, lines, folded) VALUES (?, zeroblob(?), zeroblob(?))"));
    list.addBindValue(qlonglong(disk));
    list.addBindValue(qlonglong(stored.lines.size()));
    list.addBindValue(qlonglong(stored.folded.size()));
    run(list);
    check(writeBlob(connection(), "disk_lists", "lines", disk, stored.lines));
    // Each value is let go once written, so the index's work has only the folded lines beside it.
    stored.lines = {};
    check(writeBlob(connection(), "disk_lists", "folded", disk, stored.folded));
    if (indexed == Indexed::Same)
        return;
    // The folded lines are read where they lie: bound through Qt, SQLite would copy them once
    // more to end them as a text.
    check(runWithText(connection(), "INSERT INTO disk_words(rowid, folded) VALUES (?, ?)", disk, stored.folded));
}

bool SqliteCatalogue::hasList(int64_t disk)
{
    QSqlQuery listed = prepared(QStringLiteral("SELECT 1 FROM disk_lists WHERE disk = ?"));
    listed.addBindValue(qlonglong(disk));
    run(listed);
    const bool found = listed.next();
    listed.finish();
    return found;
}

SqliteCatalogue::StoredMatch SqliteCatalogue::storedMatch(int64_t disk, const DiskList& lines)
{
    StoredComparison json(connection(), "disk_lists", "lines", disk);
    StoredComparison folded(connection(), "disk_lists", "folded", disk);
    writeStoredList(lines, json, folded);
    StoredMatch match;
    check(json.finish(match.lines));
    check(folded.finish(match.folded));
    return match;
}

sqlite3* SqliteCatalogue::connection()
{
    const QVariant handle = QSqlDatabase::database(connection_, false).driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0 || !handle.constData())
        throw CatalogueError(QStringLiteral("SQLite の接続を使えません"));
    return *static_cast<sqlite3* const*>(handle.constData());
}

void SqliteCatalogue::check(int result)
{
    if (result == SQLITE_OK)
        return;
    const QString text = blobFailureText(result);
    const int primary = result & 0xff;
    if (primary == SqliteCorrupt || primary == SqliteNotADatabase)
        throw DamagedCatalogue(text);
    throw CatalogueError(text);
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
    QSqlQuery document = prepared(QStringLiteral("SELECT folded FROM disk_lists WHERE disk = ?"));
    document.addBindValue(qlonglong(disk));
    run(document);
    std::optional<QByteArray> folded =
        document.next() ? std::optional(document.value(0).toByteArray()) : std::nullopt;
    document.finish();
    return folded;
}

void SqliteCatalogue::forgetIndexed(int64_t disk, const QByteArray& folded)
{
    QSqlQuery forget = prepared(
        QStringLiteral("INSERT INTO disk_words(disk_words, rowid, folded) VALUES ('delete', ?, CAST(? AS TEXT))"));
    forget.addBindValue(qlonglong(disk));
    forget.addBindValue(folded);
    run(forget);
}

void SqliteCatalogue::recordPrint(int64_t disk, const PrintRecord& print)
{
    inTransaction([&] {
        QSqlQuery insert = prepared(QStringLiteral(
            "INSERT INTO prints(disk, printed, sheet, position, kind, usage, cells) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        insert.addBindValue(qlonglong(disk));
        insert.addBindValue(print.printed.toString(Qt::ISODate));
        insert.addBindValue(print.sheet);
        insert.addBindValue(print.position);
        insert.addBindValue(print.kind);
        insert.addBindValue(print.usage);
        insert.addBindValue(cellsText(print.cells));
        run(insert);
    });
}

QList<SearchHit> SqliteCatalogue::search(const QString& text, int limit)
{
    const QString folded = foldForSearch(text).trimmed();
    if (folded.isEmpty() || limit <= 0)
        return {};
    QList<SearchHit> hits = titleHits(folded, limit);
    hits.append(lineHits(folded, limit - int(hits.size())));
    return hits;
}

QList<SearchHit> SqliteCatalogue::titleHits(const QString& folded, int limit)
{
    QSqlQuery query = prepared(QStringLiteral(
        "SELECT id, title, scanned FROM disks WHERE title_folded LIKE ? ESCAPE '\\'"
        " ORDER BY scanned DESC LIMIT ?"));
    query.addBindValue(containsPattern(folded));
    query.addBindValue(limit);
    run(query);
    QList<SearchHit> hits;
    while (query.next())
        hits.append({query.value(0).toLongLong(), query.value(1).toString(), dateTimeOf(query.value(2)), {}, {}});
    return hits;
}

QList<int64_t> SqliteCatalogue::disksHolding(const QString& folded)
{
    // Trigrams need three characters; for a shorter text every disk is a candidate.
    const bool indexed = folded.toUcs4().size() >= 3;
    QSqlQuery query = prepared(indexed ? QStringLiteral("SELECT rowid FROM disk_words WHERE disk_words MATCH ?"
                                                        " ORDER BY rowid DESC")
                                       : QStringLiteral("SELECT id FROM disks ORDER BY id DESC"));
    if (indexed)
        query.addBindValue(phrase(folded));
    run(query);
    QList<int64_t> disks;
    while (query.next())
        disks.append(query.value(0).toLongLong());
    return disks;
}

QList<SearchHit> SqliteCatalogue::lineHits(const QString& folded, int limit)
{
    QList<SearchHit> hits;
    if (limit <= 0)
        return hits;
    QSqlQuery query = prepared(QStringLiteral(
        "SELECT d.title, d.scanned, l.folded, l.lines, d.line_count FROM disk_lists l JOIN disks d ON d.id = l.disk"
        " WHERE l.disk = ?"));
    const QByteArray text = folded.toUtf8();
    // The disks last added first, each read only until the results are full.
    for (const int64_t disk : disksHolding(folded)) {
        query.bindValue(0, qlonglong(disk));
        run(query);
        if (query.next()) {
            const QList<int> positions = linesHolding(query.value(2).toByteArray(), text, limit - int(hits.size()));
            const std::optional<DiskList> lines =
                positions.isEmpty() ? DiskList() : readableLines(query.value(3).toByteArray(), query.value(4));
            // Matches that cannot be named are one hit of the damaged disk, never none.
            if (!lines)
                hits.append({disk, query.value(0).toString(), dateTimeOf(query.value(1)), {}, {}, true});
            for (const int position : lines ? positions : QList<int>()) {
                if (position < lines->size())
                    hits.append({disk, query.value(0).toString(), dateTimeOf(query.value(1)),
                                 lines->name(position).toString(), parentOf(*lines, position)});
            }
        }
        query.finish();
        if (hits.size() >= limit)
            break;
    }
    return hits;
}

std::optional<DiskRecord> SqliteCatalogue::disk(int64_t id)
{
    QSqlQuery head = prepared(QStringLiteral(
        "SELECT d.label, d.serial, d.file_system, d.total_bytes, d.title, d.usage, d.scanned, d.drive,"
        " d.scan_root, d.disk_all, l.lines, d.line_count FROM disks d LEFT JOIN disk_lists l ON l.disk = d.id"
        " WHERE d.id = ?"));
    head.addBindValue(qlonglong(id));
    run(head);
    if (!head.next())
        return std::nullopt;
    DiskRecord disk;
    disk.identity = {head.value(0).toString(), head.value(1).toInt(), head.value(2).toString(),
                     head.value(3).toLongLong(), head.value(7).toString().left(1)};
    disk.title = head.value(4).toString();
    disk.usage = head.value(5).toString();
    disk.scanned = dateTimeOf(head.value(6));
    disk.drive = head.value(7).toString();
    disk.scanRoot = head.value(8).toString();
    disk.diskAll = head.value(9).toLongLong();
    const std::optional<DiskList> lines = readableLines(head.value(10).toByteArray(), head.value(11));
    disk.damaged = !lines;
    disk.lines = lines.value_or(DiskList());
    return disk;
}

QList<PrintRecord> SqliteCatalogue::prints(int64_t disk)
{
    QSqlQuery query = prepared(QStringLiteral(
        "SELECT printed, sheet, position, kind, cells, usage FROM prints WHERE disk = ? ORDER BY id"));
    query.addBindValue(qlonglong(disk));
    run(query);
    QList<PrintRecord> records;
    while (query.next())
        records.append({dateTimeOf(query.value(0)), query.value(1).toString(), query.value(2).toInt(),
                        query.value(3).toString(), cellsOf(query.value(4).toString()), query.value(5).toString()});
    return records;
}

QList<DiskSummary> SqliteCatalogue::disks()
{
    // A list that is no JSON array of as many lines as counted cannot be read; SQLite tells
    // that without a copy of each list.
    QSqlQuery query = prepared(QStringLiteral(
        "SELECT d.id, d.title, d.scanned, d.drive, d.line_count,"
        " CASE WHEN json_valid(l.lines) THEN json_type(l.lines) = 'array'"
        " AND json_array_length(l.lines) = d.line_count ELSE 0 END"
        " FROM disks d LEFT JOIN disk_lists l ON l.disk = d.id ORDER BY d.scanned DESC, d.id"));
    run(query);
    QList<DiskSummary> summaries;
    while (query.next())
        summaries.append({query.value(0).toLongLong(), query.value(1).toString(), dateTimeOf(query.value(2)),
                          query.value(3).toString(), query.value(4).toInt(), !query.value(5).toBool()});
    return summaries;
}

bool SqliteCatalogue::removeDisk(int64_t id)
{
    bool removed = false;
    inTransaction([&] {
        QSqlQuery known = prepared(QStringLiteral("SELECT 1 FROM disks WHERE id = ?"));
        known.addBindValue(qlonglong(id));
        run(known);
        removed = known.next();
        known.finish();
        if (removed)
            forgetDisk(id);
        QSqlQuery remove = prepared(QStringLiteral("DELETE FROM disks WHERE id = ?"));
        remove.addBindValue(qlonglong(id));
        run(remove);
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

OpenedCatalogue withoutCatalogue(const QString& reason)
{
    return {std::make_unique<NullCatalogue>(),
            QStringLiteral("ディスク目録を開けません。目録なしで続けます。") + QChar(10) + reason};
}

}  // namespace

OpenedCatalogue openCatalogue(const QString& path, const QDate& today)
{
    try {
        return {std::make_unique<SqliteCatalogue>(path), QString()};
    } catch (const DamagedCatalogue&) {
        const QString aside = asideName(path, today);
        if (!keepAside(path, aside))
            return withoutCatalogue(QStringLiteral("壊れた目録 %1 を移せません").arg(path));
        const QString kept = QStringLiteral("ディスク目録が壊れていたため %1 として残し、新しい目録を始めます。").arg(aside);
        try {
            return {std::make_unique<SqliteCatalogue>(path), kept};
        } catch (const CatalogueError& error) {
            return withoutCatalogue(kept + QChar(10) + error.text());
        }
    } catch (const CatalogueError& error) {
        return withoutCatalogue(error.text());
    }
}
