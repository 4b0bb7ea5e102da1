#include "catalogue/SearchText.h"

#include <algorithm>

bool isAscii(QStringView text)
{
    for (const QChar ch : text) {
        if (ch.unicode() >= 0x80)
            return false;
    }
    return true;
}

namespace {

// The characters that compatibility normalisation leaves alone wherever they stand (none has
// a decomposition or joins the character before it) and that have no case: the kana (the
// combining voicing marks and the digraphs excluded) and the unified ideographs.
bool foldsToItself(char16_t ch)
{
    return (ch >= 0x3041 && ch <= 0x3096) || (ch >= 0x309D && ch <= 0x309E) || (ch >= 0x30A1 && ch <= 0x30FE)
        || (ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0x4E00 && ch <= 0x9FFF);
}

// Whether folding changed a character outside ASCII, the only change that can leave a form
// that normalises further.
bool changedBeyondAscii(const QString& before, const QString& after)
{
    if (before.size() != after.size())
        return true;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before[i] != after[i] && (before[i].unicode() >= 0x80 || after[i].unicode() >= 0x80))
            return true;
    }
    return false;
}

}  // namespace

bool foldsByAsciiCase(QStringView text)
{
    for (const QChar ch : text) {
        if (ch.unicode() >= 0x80 && !foldsToItself(ch.unicode()))
            return false;
    }
    return true;
}

QString foldForSearch(const QString& text)
{
    // ASCII is its own compatibility form, and its case folding is ASCII again.
    if (isAscii(text))
        return text.toCaseFolded();
    const QString normalized = text.normalized(QString::NormalizationForm_KC);
    const QString folded = normalized.toCaseFolded();
    // Folding can produce forms that normalise further (a folded ligature), so what it
    // changed there is normalised once more.
    return changedBeyondAscii(normalized, folded) ? folded.normalized(QString::NormalizationForm_KC) : folded;
}

QStringList searchWords(const QString& text)
{
    return foldForSearch(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

namespace {

// The text folded a character at a time, and for each folded character the shown one it
// came from.
struct FoldedChars {
    QString text;
    QList<qsizetype> origin;
};

// A mark that joins the character before it (a voicing mark, an accent) is folded with it,
// so "ｶﾞ" folds to "ガ" as the whole text does.
FoldedChars foldedChars(const QString& text)
{
    FoldedChars folded;
    qsizetype lastStart = 0;  // where in the folded text the last shown character's folding begins
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        QString piece = foldForSearch(text.mid(at, length));
        if (!piece.isEmpty() && piece[0].isMark() && !folded.text.isEmpty()) {
            const QString joined = foldForSearch(folded.text.mid(lastStart) + piece);
            const qsizetype origin = folded.origin[lastStart];
            folded.text.truncate(lastStart);
            folded.origin.resize(lastStart);
            folded.text += joined;
            folded.origin.insert(folded.origin.size(), joined.size(), origin);
        } else {
            lastStart = folded.text.size();
            folded.text += piece;
            folded.origin.insert(folded.origin.size(), piece.size(), at);
        }
        at += length;
    }
    folded.origin.append(text.size());
    return folded;
}

// The shown characters from the one the folded start came from to the last one the end's
// came from, whole.
MarkedRun runOf(const FoldedChars& folded, qsizetype start, qsizetype end)
{
    const qsizetype first = folded.origin[start];
    qsizetype next = end;
    while (folded.origin[next] == folded.origin[end - 1])
        ++next;
    return {first, folded.origin[next] - first};
}

}  // namespace

QList<MarkedRun> markedRuns(const QString& text, const QStringList& words)
{
    const FoldedChars folded = foldedChars(text);
    QList<MarkedRun> runs;
    for (const QString& word : words) {
        for (qsizetype found = folded.text.indexOf(word); found >= 0 && !word.isEmpty();
             found = folded.text.indexOf(word, found + 1))
            runs.append(runOf(folded, found, found + word.size()));
    }
    std::sort(runs.begin(), runs.end(), [](const MarkedRun& a, const MarkedRun& b) { return a.start < b.start; });
    QList<MarkedRun> joined;
    for (const MarkedRun& run : runs) {
        if (!joined.isEmpty() && run.start <= joined.last().start + joined.last().length)
            joined.last().length = std::max(joined.last().length, run.start + run.length - joined.last().start);
        else
            joined.append(run);
    }
    return joined;
}
