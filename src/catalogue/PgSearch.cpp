#include "catalogue/PgCatalogue.h"

#include "catalogue/SearchText.h"
#include "catalogue/StoredList.h"
#include "catalogue/StoredRows.h"

#include <algorithm>
#include <limits>
#include <functional>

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

// The newest disks below parameter `before` (the next parameter their count), each with whether
// it holds the words ($1…), and its lists when it does: the columns disk, shown title, folded
// lines, lines, HitColumns, holds, then the columns `more` names.
QByteArray newestDisks(qsizetype words, int before, const char* more = "")
{
    return QByteArray("SELECT l.disk, ") + ShownTitle + ", CASE WHEN l.holds THEN l.folded END,"
           + " CASE WHEN l.holds THEN l.lines END" + HitColumns + ", l.holds" + more + " FROM (SELECT l.disk, l.folded, l.lines, "
           + everyWord(words, "l.folded LIKE $N") + " AS holds FROM disk_lists l WHERE l.disk < $"
           + QByteArray::number(before) + " ORDER BY l.disk DESC LIMIT $" + QByteArray::number(before + 1)
           + ") l JOIN disks d ON d.id = l.disk";
}

// The disks the first glance reads: a search of a common word is full after them, and each
// list more sent costs more than a round trip.
constexpr int FirstDisks = 4;

}  // namespace

// A search answered by one statement, one round trip to the server: the titles and the
// newest disks' lines at once, as the search below reads them first. False when the search
// needs more disks than these, and the search below then answers it in one snapshot.
bool PgCatalogue::answeredAtAGlance(const QStringList& words, const QStringList& patterns, int limit,
                                    QList<SearchHit>& hits)
{
    const int first = int(patterns.size()) + 1;  // the parameters after the patterns
    const QByteArray titles = QByteArray("SELECT d.id, ") + ShownTitle + ", NULL, NULL" + HitColumns
                              + ", NULL::boolean, 0 AS part, row_number() OVER (ORDER BY d.scanned DESC, d.id) FROM disks d WHERE "
                              + everyWord(patterns.size(), "(d.title_folded LIKE $N OR d.printed_title_folded LIKE $N)")
                              + " ORDER BY d.scanned DESC, d.id LIMIT $" + QByteArray::number(first);
    const QByteArray lines = newestDisks(patterns.size(), first + 1, ", 1, -l.disk");
    QList<PgValue> values = valuesOf(patterns);
    values.append(limit);
    values.append(std::numeric_limits<int64_t>::max());
    values.append(FirstDisks);
    const PgResult rows = db_.run("SELECT * FROM ((" + titles + ") UNION ALL (" + lines + ")) r ORDER BY 11, 12", values);
    int titleRows = 0;
    while (titleRows < rows.rows() && rows.integer(titleRows, 10) == 0) {
        hits.append(diskHit(rows.integer(titleRows, 0), rows.text(titleRows, 1), rows, titleRows, 4));
        ++titleRows;
    }
    LineSearch search{{}, {}, limit - int(hits.size())};
    if (search.limit <= 0)
        return true;
    for (const QString& word : words)
        search.texts.append(word.toUtf8());
    QList<SearchHit> inLines;
    appendRowHits(inLines, rows, search, titleRows);
    hits.append(inLines);
    return inLines.size() >= search.limit || rows.rows() - titleRows < FirstDisks;
}

QList<SearchHit> PgCatalogue::search(const QString& text, int limit)
{
    const QStringList words = searchWords(text);
    if (words.isEmpty() || limit <= 0)
        return {};
    QStringList patterns;
    for (const QString& word : words)
        patterns.append(containsPattern(word));
    QList<SearchHit> hits;
    if (answeredAtAGlance(words, patterns, limit, hits))
        return hits;
    // One snapshot: the titles and lines answer from one state of the catalogue.
    hits.clear();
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

// The hits of the lines of each row (disk, shown title, folded lines, lines, HitColumns)
// appended, until the limit.
void PgCatalogue::appendRowHits(QList<SearchHit>& hits, const PgResult& rows, const LineSearch& search, int from)
{
    for (int row = from; row < rows.rows() && hits.size() < search.limit; ++row) {
        const QList<int> positions = linesHolding(rows.bytes(row, 2), search.texts, search.limit - int(hits.size()));
        if (!positions.isEmpty())
            appendLineHits(hits, diskHit(rows.integer(row, 0), rows.text(row, 1), rows, row, 4), positions,
                           rows.bytes(row, 3));
    }
}

// The lists of the disks that hold every word, last added first. Where many disks do, the
// newest answer a search, so the disks are read from the newest, 16, then 32, … at a time.
// Where few of the disks read hold them and a word has three characters or more, the trigram
// index names the disks of the rest and only their lists are read. (The lists lie
// outside their rows, and the planner, taking the table for a few pages, would read them all.)
QList<SearchHit> PgCatalogue::lineHits(const QStringList& words, const QStringList& patterns, int limit)
{
    QList<SearchHit> hits;
    if (limit <= 0)
        return hits;
    LineSearch search{{}, valuesOf(patterns), limit};
    bool indexed = false;
    for (const QString& word : words) {
        search.texts.append(word.toUtf8());
        indexed = indexed || word.toUcs4().size() >= 3;
    }
    const QByteArray holds = everyWord(patterns.size(), "l.folded LIKE $N");
    const QByteArray columns = QByteArray("SELECT l.disk, ") + ShownTitle + ", l.folded, l.lines" + HitColumns
                               + " FROM disk_lists l JOIN disks d ON d.id = l.disk WHERE ";
    const QByteArray span = newestDisks(patterns.size(), int(patterns.size()) + 1) + " ORDER BY l.disk DESC";
    int64_t before = std::numeric_limits<int64_t>::max();
    int64_t holding = 0;  // disks read that hold the words
    int64_t walked = 0;
    for (int width = 16; hits.size() < limit; width = std::min(2 * width, 1024)) {
        // Fewer than one disk in eight holds them: the index names the rest sooner.
        if (indexed && walked >= 48 && holding * 8 < walked)
            return appendIndexedHits(hits, columns + holds, before, search);
        QList<PgValue> values = search.patterns;
        values.append(before);
        values.append(width);
        const PgResult rows = db_.run(span, values);
        for (int row = 0; row < rows.rows(); ++row)
            holding += rows.text(row, 9) == QLatin1String("t") ? 1 : 0;
        appendRowHits(hits, rows, search);
        walked += rows.rows();
        if (rows.rows() < width)
            break;
        before = rows.integer(rows.rows() - 1, 0);
    }
    return hits;
}

// The rest of a search through the trigram index: the disks below `before` it names, then
// their lists, a few at a time.
QList<SearchHit> PgCatalogue::appendIndexedHits(QList<SearchHit>& hits, const QByteArray& query, int64_t before,
                                                const LineSearch& search)
{
    // The index alone, for the planner would walk the table's own key or read it whole.
    db_.run("SET LOCAL enable_seqscan = off");
    db_.run("SET LOCAL enable_indexscan = off");
    const PgResult named = db_.run(QByteArray("SELECT disk FROM disk_lists l WHERE ")
                                       + everyWord(search.patterns.size(), "l.folded LIKE $N"),
                                   search.patterns);
    db_.run("RESET enable_seqscan");
    db_.run("RESET enable_indexscan");
    QList<int64_t> disks;
    for (int row = 0; row < named.rows(); ++row) {
        if (named.integer(row, 0) < before)
            disks.append(named.integer(row, 0));
    }
    std::sort(disks.begin(), disks.end(), std::greater<>());
    const QByteArray some = query + " AND l.disk = ANY($" + QByteArray::number(search.patterns.size() + 1)
                            + "::bigint[]) ORDER BY l.disk DESC";
    for (qsizetype first = 0, batch = 8; first < disks.size() && hits.size() < search.limit;
         first += batch, batch *= 2) {
        QList<PgValue> values = search.patterns;
        values.append(idArray(disks.mid(first, batch)));
        appendRowHits(hits, db_.run(some, values), search);
    }
    return hits;
}
