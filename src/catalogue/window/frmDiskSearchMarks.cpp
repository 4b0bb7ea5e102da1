#include "catalogue/window/frmDiskSearchMarks.h"

#include "catalogue/SearchText.h"

#include <QApplication>
#include <QPainter>

namespace {

// The mark: a light yellow behind the matched characters, as a highlighter pen leaves.
const QColor MarkColor(255, 230, 120);

}  // namespace

void MatchMarks::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QList<MarkedRun> runs = markedRuns(item.text, words_);
    if (runs.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QString text = item.text;
    item.text.clear();
    QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget).adjusted(margin, 0, -margin, 0);
    const bool selected = item.state & QStyle::State_Selected;
    const QFontMetrics metrics(item.font);
    painter->save();
    painter->setClipRect(area);
    painter->setFont(item.font);
    int x = area.left();
    qsizetype at = 0;
    const auto drawPiece = [&](qsizetype length, bool marked) {
        const QString piece = text.mid(at, length);
        const int width = metrics.horizontalAdvance(piece);
        const QRect box(x, area.top(), width, area.height());
        if (marked)
            painter->fillRect(box, MarkColor);
        painter->setPen(marked || !selected ? item.palette.color(QPalette::Text) : item.palette.color(QPalette::HighlightedText));
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, piece);
        x += width;
        at += length;
    };
    for (const MarkedRun& run : runs) {
        drawPiece(run.start - at, false);
        drawPiece(run.length, true);
    }
    drawPiece(text.size() - at, false);
    painter->restore();
}
