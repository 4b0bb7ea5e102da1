/*
 * Folds the text of each template once, then answers a query by going through the entries in
 * order. A query is tried as a label size first, and only one that is no size is split into words.
 * Results are positions in the vector given to the constructor, so they hold only while that
 * vector keeps its order.
 */
#include "templates/TemplateSearch.h"

#include <QRegularExpression>
#include <array>
#include <cmath>
#include <optional>

namespace {

// Full-width letters and digits typed through an input method match their ASCII forms.
QString folded(const QString& text)
{
    return text.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

struct SizeQuery {
    double widthMm;
    double heightMm;
};

// Expects folded text: full-width "８６Ｘ５５" arrives as "86x55" and matches. The pattern must cover
// the whole query, so "a86x55" is searched as a word.
std::optional<SizeQuery> sizeQuery(const QString& foldedQuery)
{
    static const QRegularExpression size(
        QStringLiteral("^(\\d+(?:\\.\\d*)?)\\s*[x×*]\\s*(\\d+(?:\\.\\d*)?)\\s*(?:mm)?$"));
    const QRegularExpressionMatch match = size.match(foldedQuery);
    if (!match.hasMatch())
        return std::nullopt;
    return SizeQuery{match.captured(1).toDouble(), match.captured(2).toDouble()};
}

bool within(double value, double wanted)
{
    // The small allowance keeps an edge such as 55.5 against 55 inside despite rounding.
    return std::fabs(value - wanted) <= TemplateSearch::SizeToleranceMm + 1e-9;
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

std::vector<int> TemplateSearch::find(const QString& query) const
{
    const QString foldedQuery = folded(query).trimmed();
    if (const std::optional<SizeQuery> size = sizeQuery(foldedQuery))
        return findSize(size->widthMm, size->heightMm);
    return findWords(foldedQuery.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts));
}

std::vector<int> TemplateSearch::findSize(double widthMm, double heightMm) const
{
    std::vector<int> found;
    for (int i = 0; i < int(entries_.size()); ++i) {
        const Entry& entry = entries_[size_t(i)];
        if (within(entry.widthMm, widthMm) && within(entry.heightMm, heightMm))
            found.push_back(i);
    }
    return found;
}

// Without words each entry passes with rank Other, which returns the whole library in order.
std::vector<int> TemplateSearch::findWords(const QStringList& words) const
{
    std::array<std::vector<int>, RankCount> ranked;
    for (int i = 0; i < int(entries_.size()); ++i) {
        const Entry& entry = entries_[size_t(i)];
        Rank rank = Other;
        bool all = true;
        for (const QString& word : words) {
            if (!entry.text.contains(word)) {
                all = false;
                break;
            }
            // The best rank among the words counts: for part "l7160", the query "l7 l7160" goes
            // from PartBegins to ExactPart, and no later word lowers it.
            if (entry.part == word)
                rank = ExactPart;
            else if (rank == Other && entry.part.startsWith(word))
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
