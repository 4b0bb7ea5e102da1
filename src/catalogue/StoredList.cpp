#include "catalogue/StoredList.h"

#include "catalogue/SearchText.h"

#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace {

// The folded lines stand one to a line, so no match runs from one into the next; a line end
// inside a name (Linux allows one) is searched as a space.
const char LineBreak = '\n';

bool needsEscape(char byte)
{
    return byte == '"' || byte == '\\' || uchar(byte) < 0x20;
}

// A JSON string of the UTF-8 text: quotes, backslashes and control characters escaped, the
// runs between them copied whole.
void appendJsonText(QByteArray& out, QByteArrayView utf8)
{
    out += '"';
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char byte = utf8[i];
        if (!needsEscape(byte))
            continue;
        out += utf8.sliced(runStart, i - runStart);
        if (uchar(byte) < 0x20) {
            out += "\\u00";
            out += QByteArray::number(uchar(byte), 16).rightJustified(2, '0');
        } else {
            out += '\\';
            out += byte;
        }
        runStart = i + 1;
    }
    out += utf8.sliced(runStart);
    out += '"';
}

// The folded text of a name on its line: a line end inside it is searched as a space.
void appendFolded(QByteArray& out, QByteArrayView utf8)
{
    const qsizetype from = out.size();
    out += utf8;
    std::replace(out.begin() + from, out.end(), LineBreak, ' ');
}

// The bytes of an ASCII name and of its folded form (ASCII folds to lower case), made in
// buffers the caller keeps from line to line.
void asciiForms(QStringView name, QByteArray& bytes, QByteArray& folded)
{
    bytes.resize(name.size());
    folded.resize(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char byte = char(name[i].unicode());
        bytes[i] = byte;
        folded[i] = byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : byte;
    }
}

class WholeBytes : public StoredBytesSink {
public:
    explicit WholeBytes(qsizetype room) { bytes.reserve(room); }
    void take(QByteArrayView piece) override { bytes += piece; }
    QByteArray bytes;
};

}  // namespace

// Written as UTF-8 from the start: the stored values are UTF-8, and a text of UTF-16 as big
// again would only be converted on its way. Names are read in place from the list's texts;
// an ASCII name, the most common kind, is neither copied nor folded through a new string.
void writeStoredList(const DiskList& lines, StoredBytesSink& json, StoredBytesSink& folded)
{
    // One line's bytes at a time, in buffers kept from line to line.
    QByteArray jsonLine("[");
    QByteArray foldedLine;
    QByteArray asciiName;
    QByteArray asciiFolded;
    for (qsizetype position = 0; position < lines.size(); ++position) {
        const QStringView name = lines.name(position);
        if (position > 0) {
            jsonLine += ',';
            foldedLine += LineBreak;
        }
        jsonLine += '[';
        jsonLine += QByteArray::number(lines.level(position));
        jsonLine += ',';
        if (isAscii(name)) {
            asciiForms(name, asciiName, asciiFolded);
            appendJsonText(jsonLine, asciiName);
            appendFolded(foldedLine, asciiFolded);
        } else {
            const QString text = name.toString();
            appendJsonText(jsonLine, text.toUtf8());
            appendFolded(foldedLine, foldForSearch(text).toUtf8());
        }
        jsonLine += ']';
        json.take(jsonLine);
        folded.take(foldedLine);
        jsonLine.resize(0);
        foldedLine.resize(0);
    }
    jsonLine += ']';
    json.take(jsonLine);
}

StoredList storedListOf(const DiskList& lines)
{
    // Room for names of some twenty characters, so the texts seldom grow by copying.
    WholeBytes json(lines.size() * 40);
    WholeBytes folded(lines.size() * 32);
    writeStoredList(lines, json, folded);
    return {json.bytes, folded.bytes};
}

DiskList linesOf(const QByteArray& stored)
{
    const QJsonArray pairs = QJsonDocument::fromJson(stored).array();
    DiskList lines;
    lines.reserve(pairs.size());
    for (const QJsonValue& pair : pairs) {
        const QJsonArray fields = pair.toArray();
        lines.append(fields.at(0).toInt(), fields.at(1).toString());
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

QString parentOf(const DiskList& lines, int position)
{
    if (lines.level(position) == 0)
        return {};
    for (int before = position - 1; before >= 0; --before) {
        if (lines.level(before) == 0)
            return lines.name(before).toString();
    }
    return {};
}
