#include "catalogue/PgCatalogue.h"

#include "catalogue/SearchText.h"
#include "catalogue/StoredList.h"
#include "catalogue/StoredRows.h"

// How the server's catalogue finds the titles and lines that hold a search's words.

namespace {

// What a hit tells of its disk, the columns after "FROM disks d" in this order.
const char* const HitColumns = ", d.scanned, d.drive, d.label, d.line_count, d.printed";

SearchHit diskHit(int64_t disk, const QString& title, const PgResult& rows, int row, int first)
{
    SearchHit hit;
    hit.disk = disk;
    hit.title = title;
    hit.scanned = dateTimeOf(rows.text(row, first));
    hit.drive = rows.text(row, first + 1);
    hit.label = rows.text(row, first + 2);
    hit.lineCount = int(rows.integer(row, first + 3));
    hit.printed = dateTimeOf(rows.text(row, first + 4));
    return hit;
}

// " AND " between one condition a word, each written for its parameter's number.
QByteArray everyWord(qsizetype words, const char* condition)
{
    QByteArrayList conditions;
    for (qsizetype n = 1; n <= words; ++n)
        conditions.append(QByteArray(condition).replace("$N", "$" + QByteArray::number(n)));
    return conditions.join(" AND ");
}

QList<PgValue> valuesOf(const QStringList& texts)
{
    QList<PgValue> values;
    for (const QString& text : texts)
        values.append(text);
    return values;
}

// A list of ids as one array parameter, "{3,2,1}".
QString idArray(const QList<int64_t>& ids)
{
    QStringList numbers;
    for (const int64_t id : ids)
        numbers.append(QString::number(id));
    return QLatin1Char('{') + numbers.join(QLatin1Char(',')) + QLatin1Char('}');
}

}  // namespace

QList<SearchHit> PgCatalogue::search(const QString& text, int limit)
{
    const QStringList words = searchWords(text);
    if (words.isEmpty() || limit <= 0)
        return {};
    QStringList patterns;
    for (const QString& word : words)
        patterns.append(containsPattern(word));
    // One snapshot: the titles and lines answer from one state of the catalogue.
    QList<SearchHit> hits;
    inTransaction("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", [&] {
        hits = titleHits(patterns, limit);
        hits.append(lineHits(words, patterns, limit - int(hits.size())));
    });
    return hits;
}

QList<SearchHit> PgCatalogue::titleHits(const QStringList& patterns, int limit)
{
    QList<PgValue> values = valuesOf(patterns);
    values.append(limit);
    const PgResult rows = db_.run(QByteArray("SELECT d.id, ") + ShownTitle + HitColumns + " FROM disks d WHERE "
                                      + everyWord(patterns.size(), "(d.title_folded LIKE $N OR d.printed_title_folded LIKE $N)")
                                      + " ORDER BY d.scanned DESC, d.id LIMIT $" + QByteArray::number(patterns.size() + 1),
                                  values);
    QList<SearchHit> hits;
    for (int row = 0; row < rows.rows(); ++row)
        hits.append(diskHit(rows.integer(row, 0), rows.text(row, 1), rows, row, 2));
    return hits;
}

// The disks whose folded lines hold every word, last added first. A word of three characters
// and more is looked up in the trigram index; shorter ones are read by a scan of the folded
// texts on the server, which sends back only the ids.
QList<int64_t> PgCatalogue::disksHolding(const QStringList& patterns)
{
    const PgResult rows = db_.run(
        "SELECT disk FROM disk_lists WHERE " + everyWord(patterns.size(), "folded LIKE $N") + " ORDER BY disk DESC",
        valuesOf(patterns));
    QList<int64_t> disks;
    for (int row = 0; row < rows.rows(); ++row)
        disks.append(rows.integer(row, 0));
    return disks;
}

QList<SearchHit> PgCatalogue::lineHits(const QStringList& words, const QStringList& patterns, int limit)
{
    QList<SearchHit> hits;
    if (limit <= 0)
        return hits;
    QList<QByteArray> texts;
    for (const QString& word : words)
        texts.append(word.toUtf8());
    const QList<int64_t> disks = disksHolding(patterns);
    // The lists come a few disks at a time, more each time, so a search that is full after
    // its first disks is sent no more of them.
    qsizetype batch = 4;
    for (qsizetype first = 0; first < disks.size() && hits.size() < limit; first += batch, batch *= 2) {
        const PgResult rows = db_.run(QByteArray("SELECT l.disk, ") + ShownTitle + ", l.folded, l.lines" + HitColumns
                                          + " FROM disk_lists l JOIN disks d ON d.id = l.disk"
                                            " WHERE l.disk = ANY($1::bigint[]) ORDER BY l.disk DESC",
                                      {idArray(disks.mid(first, batch))});
        for (int row = 0; row < rows.rows() && hits.size() < limit; ++row) {
            const QList<int> positions = linesHolding(rows.bytes(row, 2), texts, limit - int(hits.size()));
            if (!positions.isEmpty())
                appendLineHits(hits, diskHit(rows.integer(row, 0), rows.text(row, 1), rows, row, 4), positions,
                               rows.bytes(row, 3));
        }
    }
    return hits;
}
