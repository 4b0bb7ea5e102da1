#pragma once

#include "templates/LabelTemplate.h"

#include <QAbstractTableModel>
#include <vector>

// The rows of the template chooser: the templates a search found, in its order, with
// brand, part, label size, layout, paper and description.
class TemplateListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Brand, Part, LabelSize, Layout, Paper, Description, ColumnCount };

    explicit TemplateListModel(const std::vector<LabelTemplate>& templates);

    // Shows these templates (indexes into the library), in this order.
    void showFound(std::vector<int> found);
    // The template of a row; nullptr outside the rows.
    const LabelTemplate* templateAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const std::vector<LabelTemplate>& templates_;
    std::vector<int> found_;
};

// The text of one column of the chooser for a template.
QString columnText(const LabelTemplate& label, TemplateListModel::Column column);
// The texts of the chooser's columns for one template.
QString labelSizeText(const LabelTemplate& label);
QString layoutText(const LabelTemplate& label);
QString paperText(const LabelTemplate& label);
// Why a template cannot be used, in a sentence; empty for a usable one.
QString unusableReason(const LabelTemplate& label);
