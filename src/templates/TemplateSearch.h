#pragma once

#include "templates/LabelTemplate.h"

#include <QString>
#include <QStringList>
#include <vector>

// Finds templates by what a user types: words that each occur in the brand, the part or
// the product's description (in any case, full-width and half-width alike), or a label
// size such as "86x55" (width × height in millimetres, each within 0.5 mm). A part equal
// to a typed word comes first, then parts that begin with one, then the rest, each in
// library order.
class TemplateSearch {
public:
    static constexpr double SizeToleranceMm = 0.5;

    explicit TemplateSearch(const std::vector<LabelTemplate>& templates);

    // Indexes into the templates; every one for an empty query.
    std::vector<int> find(const QString& query) const;

private:
    struct Entry {
        QString part;  // folded as the query is
        QString text;  // brand, part and description, folded
        double widthMm;
        double heightMm;
    };

    std::vector<int> findSize(double widthMm, double heightMm) const;
    std::vector<int> findWords(const QStringList& words) const;

    std::vector<Entry> entries_;
};
