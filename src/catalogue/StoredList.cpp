#include "catalogue/StoredList.h"

#include "catalogue/SearchText.h"

#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The folded lines stand one to a line, so no match runs from one into the next; a line end
// inside a name (Linux allows one) is searched as a space.
const char LineBreak = '\n';

bool needsEscape(char byte)
{
    return byte == '"' || byte == '\\' || uchar(byte) < 0x20;
}

// A JSON string of the text in UTF-8: quotes, backslashes and control characters escaped,
// the runs between them copied whole.
void appendJsonText(QByteArray& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    out += '"';
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char byte = utf8[i];
        if (!needsEscape(byte))
            continue;
        out += QByteArrayView(utf8).sliced(runStart, i - runStart);
        if (uchar(byte) < 0x20) {
            out += "\\u00";
            out += QByteArray::number(uchar(byte), 16).rightJustified(2, '0');
        } else {
            out += '\\';
            out += byte;
        }
        runStart = i + 1;
    }
    out += QByteArrayView(utf8).sliced(runStart);
    out += '"';
}

}  // namespace

// Written as UTF-8 from the start: the stored values are UTF-8, and a text of UTF-16 as big
// again would only be converted on its way.
StoredList storedListOf(const QList<CatalogueLine>& lines)
{
    QByteArray json("[");
    QByteArray folded;
    // Room for names of some twenty characters, so the texts seldom grow by copying.
    json.reserve(lines.size() * 40);
    folded.reserve(lines.size() * 32);
    for (qsizetype position = 0; position < lines.size(); ++position) {
        const CatalogueLine& line = lines[position];
        if (position > 0) {
            json += ',';
            folded += LineBreak;
        }
        json += '[';
        json += QByteArray::number(line.level);
        json += ',';
        appendJsonText(json, line.name);
        json += ']';
        folded += foldForSearch(line.name).toUtf8().replace(LineBreak, ' ');
    }
    json += ']';
    return {json, folded};
}

QList<CatalogueLine> linesOf(const QByteArray& stored)
{
    const QJsonArray pairs = QJsonDocument::fromJson(stored).array();
    QList<CatalogueLine> lines;
    lines.reserve(pairs.size());
    for (const QJsonValue& pair : pairs) {
        const QJsonArray fields = pair.toArray();
        lines.append({fields.at(0).toInt(), fields.at(1).toString()});
    }
    return lines;
}

// UTF-8 keeps a character's bytes apart from any other's, so a match of the bytes is a
// match of the characters.
QList<int> linesHolding(const QByteArray& folded, const QByteArray& text, int limit)
{
    QList<int> positions;
    const QByteArrayView all(folded);
    qsizetype searchedFrom = 0;
    qsizetype countedTo = 0;
    int line = 0;
    while (positions.size() < limit) {
        const qsizetype found = all.indexOf(text, searchedFrom);
        if (found < 0)
            break;
        line += int(all.sliced(countedTo, found - countedTo).count(LineBreak));
        positions.append(line);
        // On from the next line, so a line that holds the text twice is one hit.
        const qsizetype end = all.indexOf(LineBreak, found);
        if (end < 0)
            break;
        countedTo = found;
        searchedFrom = end + 1;
    }
    return positions;
}

QString parentOf(const QList<CatalogueLine>& lines, int position)
{
    if (lines.at(position).level == 0)
        return {};
    for (int before = position - 1; before >= 0; --before) {
        if (lines.at(before).level == 0)
            return lines.at(before).name;
    }
    return {};
}
