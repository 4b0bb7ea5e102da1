#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// Draws an item's text with the runs that the search words matched marked, so the eye finds
// at once why a line was found.
class MatchMarks : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The folded words of the search shown; none marks nothing.
    void setWords(const QStringList& words) { words_ = words; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QStringList words_;
};
