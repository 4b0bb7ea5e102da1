#include "catalogue/SqliteCatalogue.h"

#include "catalogue/SearchText.h"
#include "catalogue/StoredList.h"
#include "catalogue/StoredRows.h"

// How the catalogue finds the titles and lines that hold a search's words.

namespace {

// The text as one FTS phrase: matched as it stands, its quotes doubled.
QString phrase(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

QList<SearchHit> SqliteCatalogue::search(const QString& text, int limit)
{
    const QStringList words = searchWords(text);
    if (words.isEmpty() || limit <= 0)
        return {};
    // One read transaction: the file is locked and its cache checked once, not at each disk
    // read, and the titles and lines answer from one state of the file.
    QList<SearchHit> hits;
    inTransaction("BEGIN", [&] {
        hits = titleHits(words, limit);
        hits.append(lineHits(words, limit - int(hits.size())));
    });
    return hits;
}

namespace {

// What a hit tells of its disk, the columns after "FROM disks d" in this order.
const char* const HitColumns = ", d.scanned, d.drive, d.label, d.line_count, d.printed";

// The disk's part of a hit, from the columns of HitColumns at the first.
SearchHit diskHit(int64_t disk, const QString& title, SqliteStatement& row, int first)
{
    SearchHit hit;
    hit.disk = disk;
    hit.title = title;
    hit.scanned = dateTimeOf(row.text(first));
    hit.drive = row.text(first + 1);
    hit.label = row.text(first + 2);
    hit.lineCount = int(row.integer(first + 3));
    hit.printed = dateTimeOf(row.text(first + 4));
    return hit;
}

// " AND " between one condition a word, each written for its parameter's number.
QByteArray everyWord(qsizetype words, const std::function<QByteArray(const QByteArray&)>& condition)
{
    QByteArrayList conditions;
    for (qsizetype n = 1; n <= words; ++n)
        conditions.append(condition(QByteArray("?") + QByteArray::number(n)));
    return conditions.join(" AND ");
}

}  // namespace

QList<SearchHit> SqliteCatalogue::titleHits(const QStringList& words, int limit)
{
    const QByteArray holds = everyWord(words.size(), [](const QByteArray& word) {
        return "(d.title_folded LIKE " + word + " ESCAPE '\\' OR d.printed_title_folded LIKE " + word + " ESCAPE '\\')";
    });
    SqliteStatement query = db_.prepare(QByteArray("SELECT d.id, ") + ShownTitle + HitColumns + " FROM disks d WHERE "
                                        + holds + " ORDER BY d.scanned DESC, d.id LIMIT ?"
                                        + QByteArray::number(words.size() + 1));
    for (qsizetype n = 0; n < words.size(); ++n)
        query.bind(int(n), containsPattern(words[n]));
    query.bind(int(words.size()), int64_t(limit));
    QList<SearchHit> hits;
    while (query.next())
        hits.append(diskHit(query.integer(0), query.text(1), query, 2));
    return hits;
}

QList<int64_t> SqliteCatalogue::disksHolding(const QStringList& words)
{
    // Trigrams need three characters; a shorter word is left to the lists' own reading.
    QStringList indexed;
    for (const QString& word : words) {
        if (word.toUcs4().size() >= 3)
            indexed.append(phrase(word));
    }
    SqliteStatement query = db_.prepare(!indexed.isEmpty() ? "SELECT rowid FROM disk_words WHERE disk_words MATCH ?"
                                                             " ORDER BY rowid DESC"
                                                           : "SELECT id FROM disks ORDER BY id DESC");
    if (!indexed.isEmpty())
        query.bind(0, indexed.join(QLatin1Char(' ')));
    QList<int64_t> disks;
    while (query.next())
        disks.append(query.integer(0));
    return disks;
}

QList<SearchHit> SqliteCatalogue::lineHits(const QStringList& words, int limit)
{
    QList<SearchHit> hits;
    if (limit <= 0)
        return hits;
    SqliteStatement query = db_.prepare(QByteArray("SELECT ") + ShownTitle
                                        + ", l.folded, l.lines" + HitColumns
                                        + " FROM disk_lists l JOIN disks d ON d.id = l.disk WHERE l.disk = ?");
    QList<QByteArray> texts;
    for (const QString& word : words)
        texts.append(word.toUtf8());
    // The disks last added first, each read only until the results are full.
    for (const int64_t disk : disksHolding(words)) {
        query.bind(0, disk);
        if (query.next()) {
            const QList<int> positions = linesHolding(query.bytes(1), texts, limit - int(hits.size()));
            if (!positions.isEmpty())
                appendLineHits(hits, diskHit(disk, query.text(0), query, 3), positions, query.bytes(2));
        }
        query.reset();
        if (hits.size() >= limit)
            break;
    }
    return hits;
}
