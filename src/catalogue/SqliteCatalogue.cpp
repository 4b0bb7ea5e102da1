#include "catalogue/SqliteCatalogue.h"

#include "catalogue/NullCatalogue.h"
#include "catalogue/SearchText.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The lines of a disk's index document stand apart, so no match runs from one into the next.
const QChar LineBreak(u'\n');

// SQLite's own result codes for a file that is no database or a damaged one.
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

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

const char* const SchemaStatements[] = {
    "CREATE TABLE disks(id INTEGER PRIMARY KEY, identity TEXT NOT NULL UNIQUE, label TEXT,"
    " serial INTEGER, file_system TEXT, total_bytes INTEGER, title TEXT, title_folded TEXT,"
    " usage TEXT, scanned TEXT, drive TEXT, scan_root TEXT, disk_all INTEGER)",
    "CREATE TABLE lines(id INTEGER PRIMARY KEY, disk INTEGER NOT NULL REFERENCES disks(id)"
    " ON DELETE CASCADE, position INTEGER NOT NULL, level INTEGER NOT NULL, name TEXT NOT NULL,"
    " parent TEXT NOT NULL, folded TEXT NOT NULL)",
    "CREATE INDEX lines_of_disk ON lines(disk, position)",
    // One document a disk, its folded lines one to a line: trigrams find the disks that hold
    // any part of a name (Japanese written without spaces included), and only their lines
    // are then read. Contentless, as the lines table holds the text already.
    "CREATE VIRTUAL TABLE disk_words USING fts5(folded, content='', tokenize='trigram')",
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

// A JSON string of the text: quotes, backslashes and control characters escaped.
void appendJsonText(QString& out, const QString& text)
{
    out += QLatin1Char('"');
    for (const QChar ch : text) {
        if (ch == QLatin1Char('"') || ch == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            out += ch;
        } else if (ch.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += ch;
        }
    }
    out += QLatin1Char('"');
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
    QSqlQuery version = prepared(QStringLiteral("PRAGMA user_version"));
    run(version);
    const int found = version.next() ? version.value(0).toInt() : 0;
    // A statement left open holds a read transaction, in which the journal cannot change.
    version.finish();
    if (found > SchemaVersion)
        throw CatalogueError(QStringLiteral("この目録は新しい版のプログラムが作ったものです"));
    QSqlQuery wal = prepared(QStringLiteral("PRAGMA journal_mode=WAL"));
    run(wal);
    wal.finish();
    QSqlQuery keys = prepared(QStringLiteral("PRAGMA foreign_keys=ON"));
    run(keys);
    // In WAL mode NORMAL still loses nothing but the last write on a crash, and never
    // damages the file; a full sync at each commit would cost every scan its wait.
    QSqlQuery sync = prepared(QStringLiteral("PRAGMA synchronous=NORMAL"));
    run(sync);
    if (found < SchemaVersion)
        inTransaction([this] { createSchema(); });
}

void SqliteCatalogue::createSchema()
{
    // Another program may have made the schema while this one waited for the lock.
    QSqlQuery version = prepared(QStringLiteral("PRAGMA user_version"));
    run(version);
    const bool current = version.next() && version.value(0).toInt() >= SchemaVersion;
    version.finish();
    if (current)
        return;
    for (const char* statement : SchemaStatements) {
        QSqlQuery query = prepared(QString::fromLatin1(statement));
        run(query);
    }
    QSqlQuery setVersion = prepared(QStringLiteral("PRAGMA user_version=%1").arg(SchemaVersion));
    run(setVersion);
}

void SqliteCatalogue::inTransaction(const std::function<void()>& work)
{
    // BEGIN IMMEDIATE takes the write lock first, so two writers wait for each other
    // (within the busy timeout) rather than one failing half-way.
    QSqlQuery begin = prepared(QStringLiteral("BEGIN IMMEDIATE"));
    run(begin);
    try {
        work();
        QSqlQuery commit = prepared(QStringLiteral("COMMIT"));
        run(commit);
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

int64_t SqliteCatalogue::recordScan(const DiskRecord& disk)
{
    int64_t id = 0;
    inTransaction([&] {
        const QString key = disk.identity.key();
        id = diskIdOf(key);
        QSqlQuery write = prepared(
            id == 0 ? QStringLiteral("INSERT INTO disks(label, serial, file_system, total_bytes, title,"
                                     " title_folded, usage, scanned, drive, scan_root, disk_all, identity)"
                                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                    : QStringLiteral("UPDATE disks SET label = ?, serial = ?, file_system = ?,"
                                     " total_bytes = ?, title = ?, title_folded = ?, usage = ?,"
                                     " scanned = ?, drive = ?, scan_root = ?, disk_all = ?"
                                     " WHERE identity = ?"));
        for (const QVariant& value :
             {QVariant(disk.identity.label), QVariant(disk.identity.serial), QVariant(disk.identity.fileSystem),
              QVariant(qlonglong(disk.identity.totalBytes)), QVariant(disk.title), QVariant(foldForSearch(disk.title)),
              QVariant(disk.usage), QVariant(disk.scanned.toString(Qt::ISODate)), QVariant(disk.drive),
              QVariant(disk.scanRoot), QVariant(qlonglong(disk.diskAll)), QVariant(key)})
            write.addBindValue(value);
        run(write);
        if (id == 0) {
            id = diskIdOf(key);
        } else {
            forgetDisk(id);
            QSqlQuery clear = prepared(QStringLiteral("DELETE FROM lines WHERE disk = ?"));
            clear.addBindValue(qlonglong(id));
            run(clear);
        }
        const QString document = writeLines(id, disk.lines);
        QSqlQuery index = prepared(QStringLiteral("INSERT INTO disk_words(rowid, folded) VALUES (?, ?)"));
        index.addBindValue(qlonglong(id));
        index.addBindValue(document);
        run(index);
    });
    return id;
}

// All lines go in one statement, as one JSON array written straight into one text: a
// statement a line costs the driver several kilobytes of allocations each, which a disk of
// tens of thousands of lines feels.
QString SqliteCatalogue::writeLines(int64_t disk, const QList<CatalogueLine>& lines)
{
    QString rows = QStringLiteral("[");
    QString document;
    QString parent;
    for (int position = 0; position < lines.size(); ++position) {
        const CatalogueLine& line = lines[position];
        if (line.level == 0)
            parent = line.name;
        const QString folded = foldForSearch(line.name);
        if (position > 0) {
            rows += QLatin1Char(',');
            document += LineBreak;
        }
        rows += QLatin1Char('[') + QString::number(line.level) + QLatin1Char(',');
        appendJsonText(rows, line.name);
        rows += QLatin1Char(',');
        appendJsonText(rows, line.level == 0 ? QString() : parent);
        rows += QLatin1Char(',');
        appendJsonText(rows, folded);
        rows += QLatin1Char(']');
        document += folded;
    }
    rows += QLatin1Char(']');
    QSqlQuery insert = prepared(QStringLiteral(
        "INSERT INTO lines(disk, position, level, name, parent, folded)"
        " SELECT ?, key, value ->> 0, value ->> 1, value ->> 2, value ->> 3 FROM json_each(?)"));
    insert.addBindValue(qlonglong(disk));
    insert.addBindValue(rows);
    run(insert);
    return document;
}

QString SqliteCatalogue::documentOf(int64_t disk)
{
    QSqlQuery lines = prepared(QStringLiteral("SELECT folded FROM lines WHERE disk = ? ORDER BY position"));
    lines.addBindValue(qlonglong(disk));
    run(lines);
    QStringList folded;
    while (lines.next())
        folded.append(lines.value(0).toString());
    lines.finish();
    return folded.join(LineBreak);
}

// A contentless index forgets a document when told its text, which the lines still hold.
void SqliteCatalogue::forgetDisk(int64_t disk)
{
    const QString document = documentOf(disk);
    QSqlQuery forget = prepared(
        QStringLiteral("INSERT INTO disk_words(disk_words, rowid, folded) VALUES ('delete', ?, ?)"));
    forget.addBindValue(qlonglong(disk));
    forget.addBindValue(document);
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
        "SELECT d.title, d.scanned, l.name, l.parent FROM lines l JOIN disks d ON d.id = l.disk"
        " WHERE l.disk = ? AND l.folded LIKE ? ESCAPE '\\' ORDER BY l.position LIMIT ?"));
    const QString pattern = containsPattern(folded);
    // The disks last added first, each read only until the results are full.
    for (const int64_t disk : disksHolding(folded)) {
        query.bindValue(0, qlonglong(disk));
        query.bindValue(1, pattern);
        query.bindValue(2, limit - int(hits.size()));
        run(query);
        while (query.next())
            hits.append({disk, query.value(0).toString(), dateTimeOf(query.value(1)), query.value(2).toString(),
                         query.value(3).toString()});
        query.finish();
        if (hits.size() >= limit)
            break;
    }
    return hits;
}

std::optional<DiskRecord> SqliteCatalogue::disk(int64_t id)
{
    QSqlQuery head = prepared(QStringLiteral(
        "SELECT label, serial, file_system, total_bytes, title, usage, scanned, drive, scan_root, disk_all"
        " FROM disks WHERE id = ?"));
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
    QSqlQuery lines = prepared(QStringLiteral("SELECT level, name FROM lines WHERE disk = ? ORDER BY position"));
    lines.addBindValue(qlonglong(id));
    run(lines);
    while (lines.next())
        disk.lines.append({lines.value(0).toInt(), lines.value(1).toString()});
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
    QSqlQuery query = prepared(QStringLiteral(
        "SELECT d.id, d.title, d.scanned, d.drive, (SELECT count(*) FROM lines l WHERE l.disk = d.id)"
        " FROM disks d ORDER BY d.scanned DESC, d.id"));
    run(query);
    QList<DiskSummary> summaries;
    while (query.next())
        summaries.append({query.value(0).toLongLong(), query.value(1).toString(), dateTimeOf(query.value(2)),
                          query.value(3).toString(), query.value(4).toInt()});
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
