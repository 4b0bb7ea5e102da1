#include "sheets/TemplateListModel.h"

#include "sheets/SheetRule.h"
#include "text/NumberText.h"

#include <QBrush>
#include <QColor>
#include <cmath>

namespace {

// Sizes converted from inches or points carry more digits than anyone measures; the list
// shows hundredths, the fields take the full value.
QString millimetres(double value)
{
    // 8.46667 becomes 847 / 100 and shows as 8.47.
    return singleText(float(std::round(value * 100) / 100));
}

}  // namespace

QString labelSizeText(const LabelTemplate& label)
{
    // A width of zero or less counts as an unknown size and gives an empty text.
    if (label.labelWidthMm <= 0)
        return {};
    return millimetres(label.labelWidthMm) + QStringLiteral(" × ") + millimetres(label.labelHeightMm)
        + QStringLiteral(" mm");
}

QString layoutText(const LabelTemplate& label)
{
    if (!label.usable())
        return unusableMark(label.unusable);
    return QString::number(label.grid->nx) + QStringLiteral(" × ") + QString::number(label.grid->ny);
}

QString unusableReason(const LabelTemplate& label)
{
    return unusableSentence(label.unusable);
}

QString paperText(const LabelTemplate& label)
{
    // Only paper with the id "Other" is described by its size; without a positive width it too
    // falls back to its name.
    if (label.paperId == u"Other" && label.paperWidthMm > 0)
        return millimetres(label.paperWidthMm) + QStringLiteral(" × ") + millimetres(label.paperHeightMm)
            + QStringLiteral(" mm");
    return label.paperName;
}

TemplateListModel::TemplateListModel(const std::vector<LabelTemplate>& templates) : templates_(templates) {}

void TemplateListModel::showFound(std::vector<int> found)
{
    // found_ may change only between these two calls: the reset makes attached views drop their
    // old indexes and ask for the rows again.
    beginResetModel();
    found_ = std::move(found);
    endResetModel();
}

const LabelTemplate* TemplateListModel::templateAt(int row) const
{
    // An invalid model index has row -1, so it ends here as null and data returns nothing for it.
    if (row < 0 || row >= int(found_.size()))
        return nullptr;
    return &templates_[size_t(found_[size_t(row)])];
}

int TemplateListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell of this flat table, and cells have no children.
    return parent.isValid() ? 0 : int(found_.size());
}

int TemplateListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TemplateListModel::data(const QModelIndex& index, int role) const
{
    const LabelTemplate* label = templateAt(index.row());
    if (!label)
        return {};
    if (role == Qt::ForegroundRole)
        return label->usable() ? QVariant() : QVariant(QBrush(QColor(128, 128, 128)));
    if (role != Qt::DisplayRole || index.column() < 0 || index.column() >= ColumnCount)
        return {};
    return columnText(*label, Column(index.column()));
}

QString columnText(const LabelTemplate& label, TemplateListModel::Column column)
{
    switch (column) {
    case TemplateListModel::Brand: return label.brand;
    case TemplateListModel::Part: return label.part;
    case TemplateListModel::LabelSize: return labelSizeText(label);
    case TemplateListModel::Layout: return layoutText(label);
    case TemplateListModel::Paper: return paperText(label);
    case TemplateListModel::Description: return label.description;
    case TemplateListModel::ColumnCount: break;
    }
    return {};
}

QVariant TemplateListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList headers{QStringLiteral("メーカー"), QStringLiteral("品番"),
                                     QStringLiteral("ラベル寸法"), QStringLiteral("配置"),
                                     QStringLiteral("用紙"), QStringLiteral("説明")};
    // A section outside the six headers gives an empty value instead of reading past the list.
    return section >= 0 && section < headers.size() ? headers.at(section) : QVariant();
}
