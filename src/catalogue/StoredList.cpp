#include "catalogue/StoredList.h"

#include "catalogue/SearchText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringView>

namespace {

// The folded lines stand one to a line, so no match runs from one into the next; a line end
// inside a name (Linux allows one) is searched as a space.
const QChar LineBreak(u'\n');

bool needsEscape(QChar ch)
{
    return ch == QLatin1Char('"') || ch == QLatin1Char('\\') || ch.unicode() < 0x20;
}

// A JSON string of the text: quotes, backslashes and control characters escaped, the runs
// between them copied whole.
void appendJsonText(QString& out, const QString& text)
{
    out += QLatin1Char('"');
    const QStringView all(text);
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QChar ch = all[i];
        if (!needsEscape(ch))
            continue;
        out += all.sliced(runStart, i - runStart);
        if (ch.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += QLatin1Char('\\');
            out += ch;
        }
        runStart = i + 1;
    }
    out += all.sliced(runStart);
    out += QLatin1Char('"');
}

}  // namespace

StoredList storedListOf(const QList<CatalogueLine>& lines)
{
    QString json = QStringLiteral("[");
    QString folded;
    // Room for names of some twenty characters, so the texts seldom grow by copying.
    json.reserve(lines.size() * 32);
    folded.reserve(lines.size() * 24);
    for (qsizetype position = 0; position < lines.size(); ++position) {
        const CatalogueLine& line = lines[position];
        if (position > 0) {
            json += QLatin1Char(',');
            folded += LineBreak;
        }
        json += QLatin1Char('[');
        json += QString::number(line.level);
        json += QLatin1Char(',');
        appendJsonText(json, line.name);
        json += QLatin1Char(']');
        folded += foldForSearch(line.name).replace(LineBreak, QLatin1Char(' '));
    }
    json += QLatin1Char(']');
    return {json.toUtf8(), folded};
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

QList<int> linesHolding(const QString& folded, const QString& text, int limit)
{
    QList<int> positions;
    const QStringView all(folded);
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
