#include "cli/CatalogueOutput.h"

#include "filelist/ListExport.h"

#include <functional>

namespace {

// A field's name and its value in a record; numbers are written bare in JSON.
struct Field {
    QString name;
    QString value;
    bool number = false;
};

using Record = QList<Field>;

// The scan date as the search window shows it.
QString dateText(const QDateTime& scanned)
{
    // MM is the month and mm the minute in Qt's pattern. An invalid date gives an empty text.
    return scanned.toString(QStringLiteral("yyyy/MM/dd HH:mm"));
}

// A tab or line end inside a name would split its line, and escape sequences would reach
// the terminal: each field is written as the list's text output writes a name.
QByteArray asText(const QList<Record>& records)
{
    QString out;
    for (const Record& record : records) {
        QStringList values;
        for (const Field& field : record)
            values.append(terminalText(field.value));
        out += values.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return out.toUtf8();
}

QByteArray asCsv(const QStringList& header, const QList<Record>& records)
{
    // The header goes out even with no records. Its names are joined unquoted, so they must hold
    // no comma or quote; the values go through csvField.
    QString out = header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const Record& record : records) {
        QStringList values;
        for (const Field& field : record)
            values.append(csvField(field.value));
        out += values.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

QByteArray asJson(const QList<Record>& records)
{
    QStringList objects;
    for (const Record& record : records) {
        QStringList members;
        // A value marked as a number goes out unquoted, so it must already be valid JSON, as
        // QString::number makes it from a whole number.
        for (const Field& field : record)
            members.append(jsonString(field.name) + QStringLiteral(": ")
                           + (field.number ? field.value : jsonString(field.value)));
        objects.append(QLatin1Char('{') + members.join(QStringLiteral(", ")) + QLatin1Char('}'));
    }
    // No records give [] and a line end, still a complete JSON array.
    return (QLatin1Char('[') + objects.join(QStringLiteral(", ")) + QStringLiteral("]\n")).toUtf8();
}

QByteArray recordsAs(ListFormat format, const QStringList& header, const QList<Record>& records)
{
    switch (format) {
    case ListFormat::Csv: return asCsv(header, records);
    case ListFormat::Json: return asJson(records);
    case ListFormat::Text: break;
    }
    return asText(records);
}

}  // namespace

namespace {

// The hits as text, written as asText writes records: the fields of a disk, the same for each
// of its hits, are made once a disk, so a hit costs only its line and parent.
QByteArray hitsAsText(const QList<SearchHit>& hits)
{
    QByteArray out;
    int64_t disk = -1;
    QByteArray ofDisk;
    for (const SearchHit& hit : hits) {
        if (hit.disk != disk) {
            disk = hit.disk;
            ofDisk = (QString::number(hit.disk) + QLatin1Char('\t') + terminalText(hit.title) + QLatin1Char('\t')
                      + terminalText(dateText(hit.scanned)) + QLatin1Char('\t'))
                         .toUtf8();
        }
        out += ofDisk;
        out += terminalText(hit.line).toUtf8();
        out += '\t';
        out += terminalText(hit.parent).toUtf8();
        out += '\n';
    }
    return out;
}

}  // namespace

QByteArray hitsAs(ListFormat format, const QList<SearchHit>& hits)
{
    if (format == ListFormat::Text)
        return hitsAsText(hits);
    QList<Record> records;
    int64_t disk = -1;
    QString scanned;
    for (const SearchHit& hit : hits) {
        if (hit.disk != disk) {
            disk = hit.disk;
            scanned = dateText(hit.scanned);
        }
        records.append({{QStringLiteral("disk"), QString::number(hit.disk), true},
                        {QStringLiteral("title"), hit.title},
                        {QStringLiteral("scanned"), scanned},
                        {QStringLiteral("line"), hit.line},
                        {QStringLiteral("parent"), hit.parent}});
    }
    return recordsAs(format, {"disk", "title", "scanned", "line", "parent"}, records);
}

QByteArray disksAs(ListFormat format, const QList<DiskSummary>& disks)
{
    QList<Record> records;
    for (const DiskSummary& disk : disks) {
        records.append({{QStringLiteral("id"), QString::number(disk.id), true},
                        {QStringLiteral("title"), disk.title},
                        {QStringLiteral("scanned"), dateText(disk.scanned)},
                        {QStringLiteral("drive"), disk.drive},
                        {QStringLiteral("lines"), QString::number(disk.lineCount), true}});
    }
    return recordsAs(format, {"id", "title", "scanned", "drive", "lines"}, records);
}
