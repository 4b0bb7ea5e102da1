#pragma once

#include "mainwin/tk/Control.h"

#include <QTreeView>
#include <vector>

class QAbstractItemModel;

namespace tk {

// A list of rows in columns, as a report-style list view shows them. The form gives the
// model; the list only shows it and tells which row is current.
class ListView : public Control {
    Q_OBJECT
public:
    ListView(Form& form, QWidget* parent, int index = -1);

    // The model stays the caller's; it must outlive the list's window.
    void setModel(QAbstractItemModel* model);
    void setColumnWidths(const std::vector<double>& twips);

    int ListCount() const;
    // The current row, -1 when there is none.
    int ListIndex() const;
    // Makes the row current and scrolls it into view; -1 clears the choice.
    void setListIndex(int row);

    // The current row changed, by the user or by the program.
    std::function<void()> RowChange;
    std::function<void()> DblClick;

    QTreeView& view() const;
};

}  // namespace tk
