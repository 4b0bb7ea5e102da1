#include "catalogue/SearchText.h"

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
