#include "catalogue/StoredRows.h"

#include "catalogue/StoredList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>

QDateTime dateTimeOf(const QString& text)
{
    return QDateTime::fromString(text, Qt::ISODate);
}

std::optional<DiskList> readableLines(const QByteArray& stored, int64_t counted)
{
    std::optional<DiskList> lines = linesOf(stored);
    if (lines && lines->size() != counted)
        return std::nullopt;
    return lines;
}

QString cellsText(const QStringList& cells)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(cells)).toJson(QJsonDocument::Compact));
}

QStringList cellsOf(const QString& text)
{
    return cellsOf(QJsonDocument::fromJson(text.toUtf8()).array());
}

QStringList cellsOf(const QJsonArray& array)
{
    QStringList cells;
    for (const QJsonValue& value : array)
        cells.append(value.toString());
    return cells;
}

DiskRecord diskOfColumns(const std::function<QString(int)>& text, const std::function<int64_t(int)>& integer,
                         const QByteArray& lines)
{
    DiskRecord disk;
    disk.identity = {text(0), int32_t(integer(1)), text(2), integer(3), text(7).left(1), text(12)};
    disk.title = text(4);
    disk.usage = text(5);
    disk.scanned = dateTimeOf(text(6));
    disk.drive = text(7);
    disk.scanRoot = text(8);
    disk.diskAll = integer(9);
    const std::optional<DiskList> readable = readableLines(lines, integer(11));
    disk.damaged = !readable;
    disk.lines = readable.value_or(DiskList());
    return disk;
}

QStringList rootsOf(const DiskList& lines)
{
    QStringList roots;
    for (qsizetype position = 0; position < lines.size(); ++position) {
        if (lines.level(position) == 0)
            roots.append(lines.name(position).toString());
    }
    return roots;
}

std::optional<QStringList> storedRootsOf(QByteArrayView stored, int64_t counted)
{
    if (std::optional<QStringList> roots = rootNames(stored, counted))
        return roots;
    // A list in another form than the one written is read whole.
    const std::optional<DiskList> lines = readableLines(stored.toByteArray(), counted);
    return lines ? std::optional<QStringList>(rootsOf(*lines)) : std::nullopt;
}

bool sameDiskByRoots(const QStringList& stored, const QStringList& scanned)
{
    if (stored.isEmpty() || scanned.isEmpty())
        return stored.isEmpty() && scanned.isEmpty();
    const QSet<QString> storedSet(stored.begin(), stored.end());
    qsizetype shared = 0;
    for (const QString& root : scanned)
        shared += storedSet.contains(root) ? 1 : 0;
    return shared * 2 >= std::min(stored.size(), scanned.size());
}

QString containsPattern(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// Only the lines found are read out of the disk's stored list, so a hit costs its own line,
// not the decoding of its disk's whole list.
void appendLineHits(QList<SearchHit>& hits, const SearchHit& ofDisk, const QList<int>& positions,
                    const QByteArray& stored)
{
    std::optional<QList<NamedLine>> named = namedLines(stored, positions, ofDisk.lineCount);
    // A list in another form than the one written is read whole, and found damaged if it
    // cannot be.
    if (!named) {
        if (const std::optional<DiskList> lines = readableLines(stored, ofDisk.lineCount)) {
            named.emplace();
            for (const int position : positions) {
                if (position < lines->size())
                    named->append({lines->name(position).toString(), parentOf(*lines, position)});
            }
        }
    }
    // Matches that cannot be named are one hit of the damaged disk, never none.
    if (!named) {
        hits.append(ofDisk);
        hits.last().damaged = true;
        return;
    }
    for (NamedLine& line : *named) {
        hits.append(ofDisk);
        hits.last().line = std::move(line.name);
        hits.last().parent = std::move(line.parent);
    }
}


namespace {

int64_t entryOf(const DiskIdentity& identity, const DiskList& lines,
                const std::function<int64_t(const QString&)>& exact,
                const std::function<int64_t(const QString&, const DiskList&)>& weak)
{
    if (identity.weak())
        return weak(identity.key(), lines);
    if (const int64_t id = exact(identity.key()))
        return id;
    if (identity.uuid.isEmpty())
        return 0;
    return identity.weakWithoutUuid() ? weak(identity.keyWithoutUuid(), lines) : exact(identity.keyWithoutUuid());
}

}  // namespace

EntryFound entryFor(const DiskIdentity& identity, const DiskList& lines,
                    const std::function<int64_t(const QString&)>& exact,
                    const std::function<int64_t(const QString&, const DiskList&)>& weak)
{
    EntryFound found{entryOf(identity, lines, exact, weak), identity.key()};
    if (found.id != 0 || exact(found.key) == 0)
        return found;
    for (int n = 2;; ++n) {
        const QString numbered = found.key + QChar(0x1F) + QString::number(n);
        if (exact(numbered) == 0)
            return {0, numbered};
    }
}

void inTransaction(const std::function<void(const char*)>& statement, const char* begin,
                   const std::function<void()>& work)
{
    statement(begin);
    try {
        work();
        statement("COMMIT");
    } catch (...) {
        try {
            statement("ROLLBACK");
        } catch (const CatalogueError&) {
        }
        throw;
    }
}
