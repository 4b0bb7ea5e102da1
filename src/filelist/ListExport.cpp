#include "filelist/ListExport.h"

#include "catalogue/DiskList.h"
#include "startup/ListModel.h"

#include <algorithm>

namespace {

// The characters that set the direction of the text around them (Unicode's Bidi_Control).
bool isBidiControl(char16_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// C0, DEL and C1: a terminal may act on any of them (0x9B starts a sequence as ESC [ does).
bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

}  // namespace

QString terminalText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\\')
            out += QStringLiteral("\\\\");
        else if (isControl(code))
            out += QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'));
        else if (isBidiControl(code))
            out += QStringLiteral("\\u%1").arg(int(code), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString csvField(const QString& field)
{
    static const QString special = QStringLiteral(",\"\r\n");
    if (std::none_of(field.begin(), field.end(), [](QChar c) { return special.contains(c); }))
        return field;
    QString quoted = field;
    // Inner quotation marks are doubled before the outer pair is added, otherwise the outer pair
    // would be doubled too: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString jsonString(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

QList<ListLine> listLines(const ListModel& list)
{
    QList<ListLine> lines;
    // Moves on only when a line matches, so TopList must keep the order of LineList. With roots A
    // and B, the lines A, x, B get levels 0, 1, 0.
    qsizetype nextRoot = 0;
    for (qsizetype i = 0; i < list.LineList.size(); ++i) {
        const QStringView text = list.LineList[i];
        ListLine line{.level = 0, .name = text.toString(), .number = int(i) + 1};
        if (nextRoot < list.TopList.size() && text == list.TopList[nextRoot]) {
            ++nextRoot;
        } else {
            line.level = 1;
            // A sub-entry that lacks the indent keeps its whole text as its name.
            if (text.startsWith(SubEntryIndent))
                line.name = text.sliced(SubEntryIndent.size()).toString();
        }
        lines.append(line);
    }
    return lines;
}

QByteArray listAsText(const QString& title, const ListModel& list)
{
    QString out = terminalText(title) + QLatin1Char('\n');
    for (const QStringView line : list.LineList) {
        out += terminalText(line);
        out += QLatin1Char('\n');
    }
    return out.toUtf8();
}

QByteArray listAsCsv(const ListModel& list)
{
    QString out = QStringLiteral("level,name,line\r\n");
    for (const ListLine& line : listLines(list)) {
        out += QString::number(line.level) + QLatin1Char(',') + csvField(line.name)
               + QLatin1Char(',') + QString::number(line.number) + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

QByteArray listAsJson(const QString& title, const ListModel& list)
{
    QString out = QStringLiteral("{\"title\": ") + jsonString(title) + QStringLiteral(", \"lines\": [");
    const QList<ListLine> lines = listLines(list);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The comma goes before each object except the first, so an empty list still gives a valid
        // empty array.
        if (i > 0)
            out += QStringLiteral(", ");
        out += QStringLiteral("{\"level\": ") + QString::number(lines[i].level)
               + QStringLiteral(", \"name\": ") + jsonString(lines[i].name) + QLatin1Char('}');
    }
    return (out + QStringLiteral("]}\n")).toUtf8();
}
