#include "templates/TemplateSearch.h"

#include "templates/TemplateWords.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Full-width letters and digits typed through an input method match their ASCII forms,
// half-width katakana their full-width forms, and hiragana the katakana of the same sound.
QString folded(const QString& text)
{
    QString result = text.normalized(QString::NormalizationForm_KC).toCaseFolded();
    for (QChar& c : result) {
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(char16_t(c.unicode() + 0x60));
    }
    return result;
}

bool within(double value, double wanted)
{
    // The small allowance keeps an edge such as 55.5 against 55 inside despite rounding.
    return std::fabs(value - wanted) <= TemplateSearch::SizeToleranceMm + 1e-9;
}

QStringList latinWordsFor(const QString& foldedWord)
{
    QStringList latin;
    for (const TemplateWord& word : templateWords()) {
        if (folded(word.japanese) == foldedWord) {
            for (const QString& alternative : word.latin)
                latin << folded(alternative);
        }
    }
    return latin;
}

// The order is that of the results, and the values index the lists in findWords.
enum Rank { ExactPart, PartBegins, Other, RankCount };

}  // namespace

TemplateSearch::TemplateSearch(const std::vector<LabelTemplate>& templates)
{
    entries_.reserve(templates.size());
    for (const LabelTemplate& label : templates) {
        // The line breaks stop a word from matching across two fields, as words are split at white
        // space and cannot contain one.
        entries_.push_back({folded(label.part),
                            folded(label.brand + u'\n' + label.part + u'\n' + label.description),
                            label.labelWidthMm, label.labelHeightMm});
    }
}

std::optional<TemplateSearch::Size> TemplateSearch::sizeOf(const QString& query)
{
    static const QRegularExpression size(
        QStringLiteral("^(\\d+(?:\\.\\d*)?)\\s*[x×*]\\s*(\\d+(?:\\.\\d*)?)\\s*(?:mm)?$"));
    const QRegularExpressionMatch match = size.match(folded(query).trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return Size{match.captured(1).toDouble(), match.captured(2).toDouble()};
}

std::vector<int> TemplateSearch::find(const QString& query) const
{
    if (const std::optional<Size> size = sizeOf(query))
        return findSize(*size);
    std::vector<Word> words;
    for (const QString& typed :
         folded(query).trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        words.push_back({typed, QStringList{typed} + latinWordsFor(typed)});
    return findWords(words);
}

std::vector<int> TemplateSearch::findSize(Size size) const
{
    std::vector<int> found;
    for (int i = 0; i < int(entries_.size()); ++i) {
        const Entry& entry = entries_[size_t(i)];
        if (within(entry.widthMm, size.widthMm) && within(entry.heightMm, size.heightMm))
            found.push_back(i);
    }
    return found;
}

bool TemplateSearch::holds(const Entry& entry, const Word& word)
{
    return std::any_of(word.alternatives.begin(), word.alternatives.end(),
                       [&](const QString& alternative) { return entry.text.contains(alternative); });
}

std::vector<int> TemplateSearch::findWords(const std::vector<Word>& words) const
{
    std::array<std::vector<int>, RankCount> ranked;
    for (int i = 0; i < int(entries_.size()); ++i) {
        const Entry& entry = entries_[size_t(i)];
        Rank rank = Other;
        bool all = true;
        for (const Word& word : words) {
            if (!holds(entry, word)) {
                all = false;
                break;
            }
            if (entry.part == word.typed)
                rank = ExactPart;
            else if (rank == Other && entry.part.startsWith(word.typed))
                rank = PartBegins;
        }
        if (all)
            ranked[rank].push_back(i);
    }
    std::vector<int> found = std::move(ranked[ExactPart]);
    for (int rank = PartBegins; rank < RankCount; ++rank)
        found.insert(found.end(), ranked[size_t(rank)].begin(), ranked[size_t(rank)].end());
    return found;
}

std::vector<TemplateSearch::Size> TemplateSearch::nearestSizes(Size size, const std::vector<int>& candidates,
                                                               int count) const
{
    struct Near {
        double distance;  // the farther side
        double total;     // both sides, between sizes as far on their farther side
        Size size;
    };
    std::vector<Near> sizes;
    for (const int i : candidates) {
        const Entry& entry = entries_[size_t(i)];
        if (entry.widthMm <= 0)
            continue;
        const Size rounded{std::round(entry.widthMm * 10) / 10, std::round(entry.heightMm * 10) / 10};
        if (std::any_of(sizes.begin(), sizes.end(), [&](const Near& near) { return near.size == rounded; }))
            continue;
        const double across = std::fabs(entry.widthMm - size.widthMm);
        const double down = std::fabs(entry.heightMm - size.heightMm);
        sizes.push_back({std::max(across, down), across + down, rounded});
    }
    std::stable_sort(sizes.begin(), sizes.end(), [](const Near& a, const Near& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.total < b.total;
    });
    std::vector<Size> nearest;
    for (size_t i = 0; i < sizes.size() && int(i) < count; ++i)
        nearest.push_back(sizes[i].size);
    return nearest;
}
