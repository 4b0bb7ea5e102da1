#pragma once

#include "templates/LabelTemplate.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Finds templates by what a user types: words that each occur in the brand, the part or
// the product's description (in any case, full-width and half-width, hiragana and katakana
// alike; a Japanese word of the template words table stands for its Latin words), or a
// label size such as "86x55" (width × height in millimetres, each within 0.5 mm). A part
// equal to a typed word comes first, then parts that begin with one, then the rest, each
// in library order.
class TemplateSearch {
public:
    static constexpr double SizeToleranceMm = 0.5;

    explicit TemplateSearch(const std::vector<LabelTemplate>& templates);

    // Indexes into the templates; every one for an empty query.
    std::vector<int> find(const QString& query) const;

    struct Size {
        double widthMm;
        double heightMm;
        friend bool operator==(const Size&, const Size&) = default;
    };
    // The size a query asks for, when it is one.
    static std::optional<Size> sizeOf(const QString& query);
    // Up to `count` label sizes of the candidates nearest to the size, nearest first, each
    // size once (to a tenth of a millimetre); the farther side counts, then both sides.
    std::vector<Size> nearestSizes(Size size, const std::vector<int>& candidates, int count) const;

private:
    struct Entry {
        QString part;  // folded as the query is
        QString text;  // brand, part and description, folded
        double widthMm;
        double heightMm;
    };
    // A typed word and the words it stands for, all folded.
    struct Word {
        QString typed;
        QStringList alternatives;
    };

    std::vector<int> findSize(Size size) const;
    std::vector<int> findWords(const std::vector<Word>& words) const;
    static bool holds(const Entry& entry, const Word& word);

    std::vector<Entry> entries_;
};
