#pragma once

#include <QString>
#include <optional>

// The shape of a template's labels; only rectangles fit a sheet of this program.
enum class LabelShape { Rectangle, Round, Ellipse, Cd };

// One regular grid of labels, in millimetres from the paper's top-left corner.
struct TemplateGrid {
    double x0 = 0;
    double y0 = 0;
    double dx = 0;  // from one column's left edge to the next; 0 with one column
    double dy = 0;  // from one row's top edge to the next; 0 with one row
    int nx = 1;
    int ny = 1;

    friend bool operator==(const TemplateGrid&, const TemplateGrid&) = default;
};

// Why a template that was read, or a sheet, cannot be used; one list for both.
enum class Unusable {
    None,
    RoundLabels,
    EllipticalLabels,
    CdLabels,
    NoSingleGrid,       // several layouts that do not form one grid
    EquivalentMissing,  // its equivalent is not in the brand, or the chain goes round
    LabelsTooSmall,     // too small for the label layout, even fitted
    NoLabels,           // no column or no row
    TooManyLabels,      // more labels than the position dialog can offer
};

// A label product of the template library, its equivalent (if any) already resolved.
struct LabelTemplate {
    QString brand;
    QString part;
    QString description;
    QString paperId;    // "A4", "US-Letter", "Other" …
    QString paperName;  // as the paper sizes list names it, else the id
    double paperWidthMm = 0;  // 0 when the paper's size is unknown
    double paperHeightMm = 0;
    LabelShape shape = LabelShape::Rectangle;
    double labelWidthMm = 0;  // round labels: the diameter
    double labelHeightMm = 0;
    double cornerRadiusMm = 0;  // rounded corners are only a note: the sheet's grid stays
    std::optional<TemplateGrid> grid;
    Unusable unusable = Unusable::None;

    bool usable() const { return unusable == Unusable::None; }
};
