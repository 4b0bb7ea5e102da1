#include "catalogue/PgCatalogue.h"

#include "catalogue/SearchText.h"
#include "catalogue/SqliteCatalogue.h"
#include "catalogue/StoredList.h"
#include "catalogue/StoredRows.h"

namespace {

// The advisory locks of the catalogue's writers and of the making of its tables, numbers
// no other program of a database is likely to take.
constexpr int64_t WritersLock = 0x4D494C54'00000001;
constexpr int64_t SchemaLock = 0x4D494C54'00000002;

// The tables of the SQLite file in PostgreSQL's types. The ids count on from a sequence,
// which never gives one again; a disk's list is one row, its folded lines indexed by
// trigrams (GIN), so that LIKE '%…%' of three characters and more reads only the disks that
// may hold them.
const char* const SchemaStatements[] = {
    "CREATE EXTENSION IF NOT EXISTS pg_trgm",
    "CREATE TABLE miltena_schema(version integer NOT NULL)",
    "CREATE TABLE disks(id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY, identity text NOT NULL UNIQUE,"
    " label text, serial bigint, file_system text, total_bytes bigint, title text, title_folded text, usage text,"
    " scanned text, drive text, scan_root text, disk_all bigint, line_count integer NOT NULL DEFAULT 0,"
    " printed_title text, printed_title_folded text, printed text, uuid text)",
    "CREATE TABLE disk_lists(disk bigint PRIMARY KEY REFERENCES disks(id) ON DELETE CASCADE,"
    " lines text NOT NULL, folded text NOT NULL)",
    // A search reads the folded lines of the disks the index names: kept uncompressed, they
    // are read as they lie.
    "ALTER TABLE disk_lists ALTER COLUMN folded SET STORAGE EXTERNAL",
    "CREATE INDEX disk_lists_folded ON disk_lists USING gin (folded gin_trgm_ops)",
    "CREATE INDEX disks_title_folded ON disks USING gin (title_folded gin_trgm_ops)",
    "CREATE INDEX disks_printed_title_folded ON disks USING gin (printed_title_folded gin_trgm_ops)",
    "CREATE TABLE prints(id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY, disk bigint NOT NULL"
    " REFERENCES disks(id) ON DELETE CASCADE, printed text, sheet text, position integer, kind text,"
    " usage text, cells text)",
    "CREATE INDEX prints_disk ON prints(disk)",
    // Whether a stored list is a JSON array of as many lines as counted, said by the server
    // without sending the list; a list that is no JSON at all is no list either.
    "CREATE FUNCTION miltena_list_readable(list text, counted integer) RETURNS boolean LANGUAGE plpgsql"
    " IMMUTABLE AS $$ BEGIN RETURN json_typeof(list::json) = 'array' AND json_array_length(list::json) = counted;"
    " EXCEPTION WHEN others THEN RETURN false; END $$",
};

}  // namespace

PgCatalogue::PgCatalogue(const QString& uri) : db_(uri)
{
    checkEncoding();
    prepareSchema();
}

// Names of every script are kept only in a database that holds any character.
void PgCatalogue::checkEncoding()
{
    const QString encoding = db_.run("SHOW server_encoding").text(0, 0);
    if (encoding != QLatin1String("UTF8"))
        throw PgError(QStringLiteral("サーバーのデータベースの文字コードが UTF8 ではありません (%1)").arg(encoding));
}

void PgCatalogue::prepareSchema()
{
    inTransaction("BEGIN", [this] {
        // Two programs starting at once make the tables once: the second waits, then finds them.
        db_.run("SELECT pg_advisory_xact_lock($1)", {SchemaLock});
        const bool made = !db_.run("SELECT to_regclass('miltena_schema')").isNull(0, 0);
        const int found = made ? int(db_.run("SELECT max(version) FROM miltena_schema").firstNumber()) : 0;
        if (found > SqliteCatalogue::SchemaVersion)
            throw PgError(QStringLiteral("この目録は新しい版のプログラムが作ったものです"));
        if (!made)
            createSchema();
        else if (found < SqliteCatalogue::SchemaVersion)
            db_.run("UPDATE miltena_schema SET version = $1", {SqliteCatalogue::SchemaVersion});
    });
}

void PgCatalogue::createSchema()
{
    for (const char* statement : SchemaStatements)
        db_.run(statement);
    db_.run("INSERT INTO miltena_schema(version) VALUES ($1)", {SqliteCatalogue::SchemaVersion});
}

void PgCatalogue::inTransaction(const char* begin, const std::function<void()>& work)
{
    ::inTransaction([this](const char* statement) { db_.run(statement); }, begin, work);
}

void PgCatalogue::inWrite(const std::function<void()>& work)
{
    inTransaction("BEGIN", [&] {
        db_.run("SELECT pg_advisory_xact_lock($1)", {WritersLock});
        work();
    });
}

int64_t PgCatalogue::diskIdOf(const QString& identityKey)
{
    return db_.run("SELECT id FROM disks WHERE identity = $1", {identityKey}).firstNumber();
}

int64_t PgCatalogue::recordScan(DiskRecord disk)
{
    int64_t id = 0;
    inWrite([&] {
        const auto [found, key] = entryFor(
            disk.identity, disk.lines, [this](const QString& exact) { return diskIdOf(exact); },
            [this](const QString& weak, const DiskList& lines) { return weakEntryOf(weak, lines); });
        id = found;
        const QList<PgValue> values = {disk.identity.label, int64_t(disk.identity.serial), disk.identity.fileSystem,
                                       disk.identity.totalBytes, disk.title, foldForSearch(disk.title), disk.usage,
                                       disk.scanned.toString(Qt::ISODate), disk.drive, disk.scanRoot, disk.diskAll,
                                       int64_t(disk.lines.size()), disk.identity.uuid.toLower(),
                                       id == 0 ? PgValue(key) : PgValue(id)};
        if (id == 0) {
            id = db_.run("INSERT INTO disks(label, serial, file_system, total_bytes, title, title_folded, usage,"
                         " scanned, drive, scan_root, disk_all, line_count, uuid, identity)"
                         " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14) RETURNING id",
                         values)
                     .firstNumber();
        } else {
            db_.run("UPDATE disks SET label = $1, serial = $2, file_system = $3, total_bytes = $4, title = $5,"
                    " title_folded = $6, usage = $7, scanned = $8, drive = $9, scan_root = $10, disk_all = $11,"
                    " line_count = $12, uuid = $13 WHERE id = $14",
                    values);
            // An entry made before its volume's UUID was read goes by the UUID from now on.
            if (!disk.identity.uuid.isEmpty())
                db_.run("UPDATE disks SET identity = $1 WHERE id = $2", {key, id});
        }
        writeList(id, disk.lines);
    });
    return id;
}

// Of the entries of a weak identity, the one whose list is of the same disk.
int64_t PgCatalogue::weakEntryOf(const QString& key, const DiskList& lines)
{
    const PgResult entries = db_.run(
        "SELECT d.id, l.lines, d.line_count FROM disks d LEFT JOIN disk_lists l ON l.disk = d.id"
        " WHERE d.identity = $1 OR left(d.identity, length($1) + 1) = $1 || chr(31) ORDER BY d.id",
        {key});
    const QStringList scanned = rootsOf(lines);
    for (int row = 0; row < entries.rows(); ++row) {
        const std::optional<QStringList> stored = storedRootsOf(entries.bytes(row, 1), entries.integer(row, 2));
        if (stored && sameDiskByRoots(*stored, scanned))
            return entries.integer(row, 0);
    }
    return 0;
}


// A rescan that lists the same lines leaves the row, and its index entries, as they are.
void PgCatalogue::writeList(int64_t disk, const DiskList& lines)
{
    const StoredList stored = storedListOf(lines);
    db_.run("INSERT INTO disk_lists(disk, lines, folded) VALUES ($1, $2, $3) ON CONFLICT (disk) DO UPDATE"
            " SET lines = EXCLUDED.lines, folded = EXCLUDED.folded"
            " WHERE disk_lists.lines <> EXCLUDED.lines OR disk_lists.folded <> EXCLUDED.folded",
            {disk, stored.lines, stored.folded});
}

void PgCatalogue::notePrint(int64_t disk, const QDateTime& printed, const QStringList& cells)
{
    const QString title = cells.value(0);
    db_.run("UPDATE disks SET printed_title = $1, printed_title_folded = $2, printed = $3 WHERE id = $4",
            {title, foldForSearch(title), printed.toString(Qt::ISODate), disk});
}

bool PgCatalogue::isKnown(int64_t disk)
{
    return db_.run("SELECT 1 FROM disks WHERE id = $1", {disk}).rows() > 0;
}

bool PgCatalogue::recordPrint(int64_t disk, const PrintRecord& print)
{
    bool known = false;
    inWrite([&] {
        known = isKnown(disk);
        if (!known)
            return;
        db_.run("INSERT INTO prints(disk, printed, sheet, position, kind, usage, cells)"
                " VALUES ($1, $2, $3, $4, $5, $6, $7)",
                {disk, print.printed.toString(Qt::ISODate), print.sheet, print.position, print.kind, print.usage,
                 cellsText(print.cells)});
        notePrint(disk, print.printed, print.cells);
    });
    return known;
}

std::optional<DiskRecord> PgCatalogue::disk(int64_t id)
{
    std::optional<DiskRecord> found;
    inTransaction("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", [&] {
        const PgResult head = db_.run(QByteArray("SELECT ") + DiskColumns
                                          + " FROM disks d LEFT JOIN disk_lists l ON l.disk = d.id WHERE d.id = $1",
                                      {id});
        if (head.rows() == 0)
            return;
        DiskRecord disk = diskOfColumns([&](int column) { return head.text(0, column); },
                                        [&](int column) { return head.integer(0, column); }, head.bytes(0, 10));
        const QList<PrintRecord> printed = prints(id);
        if (!printed.isEmpty())
            disk.lastPrint = std::make_shared<PrintRecord>(printed.last());
        found = std::move(disk);
    });
    return found;
}

QList<PrintRecord> PgCatalogue::prints(int64_t disk)
{
    const PgResult rows =
        db_.run("SELECT printed, sheet, position, kind, cells, usage FROM prints WHERE disk = $1 ORDER BY id", {disk});
    QList<PrintRecord> records;
    for (int row = 0; row < rows.rows(); ++row)
        records.append({dateTimeOf(rows.text(row, 0)), rows.text(row, 1), int(rows.integer(row, 2)),
                        rows.text(row, 3), cellsOf(rows.text(row, 4)), rows.text(row, 5)});
    return records;
}

QList<DiskSummary> PgCatalogue::disks()
{
    const PgResult rows = db_.run(QByteArray("SELECT d.id, ") + ShownTitle
                                  + ", d.scanned, d.drive, d.line_count,"
                                    " COALESCE(miltena_list_readable(l.lines, d.line_count), false), d.label, d.printed"
                                    " FROM disks d LEFT JOIN disk_lists l ON l.disk = d.id ORDER BY d.scanned DESC, d.id");
    QList<DiskSummary> summaries;
    for (int row = 0; row < rows.rows(); ++row)
        summaries.append({rows.integer(row, 0), rows.text(row, 1), dateTimeOf(rows.text(row, 2)), rows.text(row, 3),
                          int(rows.integer(row, 4)), rows.text(row, 5) != QLatin1String("t"), rows.text(row, 6),
                          dateTimeOf(rows.text(row, 7))});
    return summaries;
}

bool PgCatalogue::removeDisk(int64_t id)
{
    bool removed = false;
    inWrite([&] { removed = db_.run("DELETE FROM disks WHERE id = $1 RETURNING id", {id}).rows() > 0; });
    return removed;
}

int64_t PgCatalogue::sizeBytes()
{
    return db_
        .run("SELECT pg_total_relation_size('disks') + pg_total_relation_size('disk_lists')"
             " + pg_total_relation_size('prints')")
        .firstNumber();
}

int PgCatalogue::diskCount()
{
    return int(db_.run("SELECT count(*) FROM disks").firstNumber());
}

// A plain VACUUM makes the room of removed disks free for the next ones without locking
// the other computers' writers out, as VACUUM FULL would.
void PgCatalogue::compact()
{
    db_.run("VACUUM disks, disk_lists, prints");
}
