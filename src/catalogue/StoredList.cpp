#include "catalogue/StoredList.h"

#include "catalogue/SearchText.h"

#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The folded lines stand one to a line, so no match runs from one into the next; a line end
// inside a name (Linux allows one) is searched as a space.
const char LineBreak = '\n';

// A line's bytes, in a buffer kept from line to line and written through a pointer: room for
// the most a name can take is made first, then the bytes are put in without a check each.
class LineBytes {
public:
    char* room(qsizetype more)
    {
        const size_t needed = size_t(used_ + more);
        if (bytes_.size() < needed)
            bytes_.resize(2 * needed);
        return bytes_.data() + used_;
    }
    void took(const char* end) { used_ = end - bytes_.data(); }
    void put(char byte)
    {
        *room(1) = byte;
        ++used_;
    }
    void put(QByteArrayView piece)
    {
        char* out = room(piece.size());
        std::copy(piece.begin(), piece.end(), out);
        took(out + piece.size());
    }
    void clear() { used_ = 0; }
    QByteArrayView view() const { return {bytes_.data(), used_}; }

private:
    std::string bytes_;
    qsizetype used_ = 0;
};

// The most bytes a character of a name takes in the JSON text: a control character's \u00XX.
constexpr qsizetype MostJsonBytes = 6;
constexpr qsizetype MostUtf8Bytes = 3;

// A byte of a name in a JSON string: quotes, backslashes and control characters escaped.
char* putJsonByte(char* out, char byte)
{
    static const char HexDigits[] = "0123456789abcdef";
    if (uchar(byte) < 0x20) {
        *out++ = '\\';
        *out++ = 'u';
        *out++ = '0';
        *out++ = '0';
        *out++ = HexDigits[uchar(byte) >> 4];
        *out++ = HexDigits[uchar(byte) & 0xF];
    } else {
        if (byte == '"' || byte == '\\')
            *out++ = '\\';
        *out++ = byte;
    }
    return out;
}

// A byte of a folded name on its line: a line end inside it is searched as a space.
char foldedByte(char byte)
{
    return byte == LineBreak ? ' ' : byte;
}

// The UTF-8 bytes of a character outside the surrogates.
char* putUtf8(char* out, char16_t ch)
{
    if (ch < 0x80) {
        *out++ = char(ch);
    } else if (ch < 0x800) {
        *out++ = char(0xC0 | (ch >> 6));
        *out++ = char(0x80 | (ch & 0x3F));
    } else {
        *out++ = char(0xE0 | (ch >> 12));
        *out++ = char(0x80 | ((ch >> 6) & 0x3F));
        *out++ = char(0x80 | (ch & 0x3F));
    }
    return out;
}

// A name that folds by its ASCII capitals alone, written straight from its characters: no
// text is made for it, nor for its folded form.
void putPlainName(QStringView name, LineBytes& json, LineBytes& folded)
{
    char* j = json.room(MostJsonBytes * name.size() + 2);
    char* f = folded.room(MostUtf8Bytes * name.size());
    *j++ = '"';
    for (const QChar ch : name) {
        if (ch.unicode() >= 0x80) {
            j = putUtf8(j, ch.unicode());
            f = putUtf8(f, ch.unicode());
            continue;
        }
        const char byte = char(ch.unicode());
        j = putJsonByte(j, byte);
        *f++ = byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : foldedByte(byte);
    }
    *j++ = '"';
    json.took(j);
    folded.took(f);
}

// Any other name, through its text and the folding's own.
void putName(QStringView name, LineBytes& json, LineBytes& folded)
{
    const QString text = name.toString();
    const QByteArray utf8 = text.toUtf8();
    char* j = json.room(MostJsonBytes * utf8.size() + 2);
    *j++ = '"';
    for (const char byte : utf8)
        j = putJsonByte(j, byte);
    *j++ = '"';
    json.took(j);
    const QByteArray foldedUtf8 = foldForSearch(text).toUtf8();
    char* f = folded.room(foldedUtf8.size());
    for (const char byte : foldedUtf8)
        *f++ = foldedByte(byte);
    folded.took(f);
}

void putLevel(LineBytes& json, int level)
{
    char digits[4];
    char* end = digits + sizeof digits;
    char* first = end;
    do {
        *--first = char('0' + level % 10);
        level /= 10;
    } while (level > 0);
    json.put(QByteArrayView(first, end - first));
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
// a name of ASCII, kana and ideographs, the most common kinds, is neither copied nor folded
// through a new string.
void writeStoredList(const DiskList& lines, StoredBytesSink& json, StoredBytesSink& folded)
{
    LineBytes jsonLine;
    LineBytes foldedLine;
    jsonLine.put('[');
    for (qsizetype position = 0; position < lines.size(); ++position) {
        const QStringView name = lines.name(position);
        if (position > 0) {
            jsonLine.put(',');
            foldedLine.put(LineBreak);
        }
        jsonLine.put('[');
        putLevel(jsonLine, lines.level(position));
        jsonLine.put(',');
        if (foldsByAsciiCase(name))
            putPlainName(name, jsonLine, foldedLine);
        else
            putName(name, jsonLine, foldedLine);
        jsonLine.put(']');
        json.take(jsonLine.view());
        folded.take(foldedLine.view());
        jsonLine.clear();
        foldedLine.clear();
    }
    jsonLine.put(']');
    json.take(jsonLine.view());
}

StoredList storedListOf(const DiskList& lines)
{
    // Room for names of some twenty characters, so the texts seldom grow by copying.
    WholeBytes json(lines.size() * 40);
    WholeBytes folded(lines.size() * 32);
    writeStoredList(lines, json, folded);
    return {json.bytes, folded.bytes};
}

std::optional<DiskList> linesOf(const QByteArray& stored)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(stored, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QJsonArray pairs = document.array();
    DiskList lines;
    lines.reserve(pairs.size());
    for (const QJsonValue& pair : pairs) {
        const QJsonArray fields = pair.toArray();
        const int level = fields.at(0).toInt(-1);
        // A list keeps a line's level in a byte.
        if (!pair.isArray() || fields.size() != 2 || level < 0 || level > 255 || !fields.at(1).isString())
            return std::nullopt;
        lines.append(level, fields.at(1).toString());
    }
    return lines;
}

// UTF-8 keeps a character's bytes apart from any other's, so a match of the bytes is a
// match of the characters. The lines are found by the first word and kept when they hold
// the others too.
QList<int> linesHolding(const QByteArray& folded, const QList<QByteArray>& words, int limit)
{
    QList<int> positions;
    if (words.isEmpty())
        return positions;
    const QByteArrayView all(folded);
    qsizetype searchedFrom = 0;
    qsizetype countedTo = 0;
    int line = 0;
    while (positions.size() < limit) {
        const qsizetype found = all.indexOf(words.first(), searchedFrom);
        if (found < 0)
            break;
        line += int(all.sliced(countedTo, found - countedTo).count(LineBreak));
        countedTo = found;
        const qsizetype start = found == 0 ? 0 : all.lastIndexOf(LineBreak, found - 1) + 1;
        const qsizetype end = all.indexOf(LineBreak, found);
        const QByteArrayView whole = all.sliced(start, (end < 0 ? all.size() : end) - start);
        if (std::all_of(words.begin() + 1, words.end(), [&](const QByteArray& word) { return whole.contains(word); }))
            positions.append(line);
        // On from the next line, so a line that holds the text twice is one hit.
        if (end < 0)
            break;
        searchedFrom = end + 1;
    }
    return positions;
}

namespace {

// Reads the stored bytes in the form storedListOf writes them: [[level,"name"],...] with no
// space, names escaped only by \", \\ and \u00XX.
class StoredListReader {
public:
    explicit StoredListReader(QByteArrayView stored) : at_(stored.data()), end_(at_ + stored.size()) {}

    bool take(char expected)
    {
        if (at_ == end_ || *at_ != expected)
            return false;
        ++at_;
        return true;
    }
    bool atEnd() const { return at_ == end_; }
    bool next(char expected) const { return at_ != end_ && *at_ == expected; }

    // A level of one to three digits.
    bool level(int& value)
    {
        value = 0;
        const char* first = at_;
        while (at_ != end_ && *at_ >= '0' && *at_ <= '9' && at_ - first < 3)
            value = value * 10 + (*at_++ - '0');
        return at_ != first && value <= 255;
    }

    // The name's bytes between its quotes, escapes still in them.
    bool name(QByteArrayView& bytes)
    {
        if (!take('"'))
            return false;
        const char* first = at_;
        for (;;) {
            const auto* quote = static_cast<const char*>(std::memchr(at_, '"', size_t(end_ - at_)));
            if (!quote)
                return false;
            // A quote behind an odd number of backslashes is a name's own.
            const char* escapes = quote;
            while (escapes > first && escapes[-1] == '\\')
                --escapes;
            at_ = quote + 1;
            if ((quote - escapes) % 2 == 0) {
                bytes = QByteArrayView(first, quote - first);
                return true;
            }
        }
    }

private:
    const char* at_;
    const char* end_;
};

int hexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    return -1;
}

// The name of its escaped bytes; nothing for an escape the writer never makes.
std::optional<QString> unescaped(QByteArrayView bytes)
{
    if (!bytes.contains('\\'))
        return QString::fromUtf8(bytes);
    QByteArray plain;
    plain.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        if (bytes[at] != '\\') {
            plain += bytes[at];
        } else if (at + 1 < bytes.size() && (bytes[at + 1] == '"' || bytes[at + 1] == '\\')) {
            plain += bytes[++at];
        } else if (at + 5 < bytes.size() && bytes.sliced(at + 1, 3) == "u00" && hexValue(bytes[at + 4]) >= 0
                   && hexValue(bytes[at + 5]) >= 0) {
            plain += char(hexValue(bytes[at + 4]) * 16 + hexValue(bytes[at + 5]));
            at += 5;
        } else {
            return std::nullopt;
        }
    }
    return QString::fromUtf8(plain);
}

// Walks the stored lines, each given to the visit with its level and escaped name bytes until
// the visit says no; the count of lines, or nothing when the bytes are not in the form
// storedListOf writes or the visit refused one.
template <typename Visit>
std::optional<qsizetype> walkStoredLines(QByteArrayView stored, Visit visit)
{
    StoredListReader reader(stored);
    if (!reader.take('['))
        return std::nullopt;
    qsizetype line = 0;
    for (; !reader.next(']'); ++line) {
        int level = 0;
        QByteArrayView name;
        if ((line > 0 && !reader.take(',')) || !reader.take('[') || !reader.level(level) || !reader.take(',')
            || !reader.name(name) || !reader.take(']') || !visit(line, level, name))
            return std::nullopt;
    }
    if (!reader.take(']') || !reader.atEnd())
        return std::nullopt;
    return line;
}

}  // namespace

std::optional<QList<NamedLine>> namedLines(const QByteArray& stored, const QList<int>& positions, qsizetype counted)
{
    QList<NamedLine> named;
    QByteArrayView root;
    bool inRoot = false;
    const std::optional<qsizetype> lines = walkStoredLines(stored, [&](qsizetype line, int level, QByteArrayView name) {
        if (level == 0) {
            root = name;
            inRoot = true;
        }
        if (named.size() < positions.size() && positions[named.size()] == line) {
            const std::optional<QString> text = unescaped(name);
            const std::optional<QString> parent = level == 0 || !inRoot ? QString() : unescaped(root);
            if (!text || !parent)
                return false;
            named.append({*text, *parent});
        }
        return true;
    });
    if (lines != counted || named.size() != positions.size())
        return std::nullopt;
    return named;
}

std::optional<QStringList> rootNames(QByteArrayView stored, qsizetype counted)
{
    QStringList roots;
    const std::optional<qsizetype> lines = walkStoredLines(stored, [&](qsizetype, int level, QByteArrayView name) {
        if (level != 0)
            return true;
        const std::optional<QString> text = unescaped(name);
        if (text)
            roots.append(*text);
        return text.has_value();
    });
    if (lines != counted)
        return std::nullopt;
    return roots;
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
