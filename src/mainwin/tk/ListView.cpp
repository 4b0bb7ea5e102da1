/*
 * Wraps a QTreeView as a flat, read-only list in which one whole row at a time is chosen. The
 * view's selection model holds the current row, and its signal runs RowChange for user and program
 * alike. The methods that read the list work without a model, reporting no rows and no current
 * row.
 */
#include "mainwin/tk/ListView.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace tk {

ListView::ListView(Form& form, QWidget* parent, int index) : Control(form, new QTreeView(parent), index)
{
    QTreeView& list = view();
    list.setRootIsDecorated(false);
    list.setItemsExpandable(false);
    // Rows of one height let a long list lay out without measuring every row.
    list.setUniformRowHeights(true);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.header()->setStretchLastSection(true);
    connect(&list, &QAbstractItemView::doubleClicked, this, [this] {
        if (DblClick)
            DblClick();
    });
}

QTreeView& ListView::view() const
{
    return *static_cast<QTreeView*>(widget());
}

void ListView::setModel(QAbstractItemModel* model)
{
    view().setModel(model);
    // The view makes a new selection model each time it is given a model, so this connection has
    // to follow setModel.
    connect(view().selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (RowChange)
            RowChange();
    });
}

void ListView::setColumnWidths(const std::vector<double>& twips)
{
    // The header has no columns until a model is set, so widths given earlier are lost.
    for (size_t column = 0; column < twips.size(); ++column)
        view().setColumnWidth(int(column), pixelsOf(twips[column]));
}

int ListView::ListCount() const
{
    const QAbstractItemModel* model = view().model();
    return model ? model->rowCount() : 0;
}

int ListView::ListIndex() const
{
    const QModelIndex current = view().currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListView::setListIndex(int row)
{
    QAbstractItemModel* model = view().model();
    if (!model)
        return;
    const QModelIndex index = model->index(row, 0);
    // A row the model has no index for, such as -1, clears the choice.
    if (!index.isValid()) {
        // The current row and the selected rows are kept separately, so both are cleared.
        view().selectionModel()->clearCurrentIndex();
        view().clearSelection();
        return;
    }
    // The row is selected before the current index moves, so RowChange already sees the new state;
    // setting the row that is current does not run it.
    view().selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view().scrollTo(index);
}

}  // namespace tk
