#include "mainwin/Form1Layout.h"

namespace form1Layout {

namespace {

constexpr double RowPitch = 240;
constexpr double CellWidth = 1575;
constexpr double CellHeight = 270;

// One column of cells: its first cell, left and first top, and where its labels stand.
struct Column {
    int firstCell;
    double left;
    double firstTop;
};

// The three left columns start below the wide title cell; the three right ones at the top.
constexpr Column Columns[] = {
    {1, 240, 600}, {29, 2160, 600}, {57, 4080, 600},
    {85, 6120, 120}, {115, 8040, 120}, {145, 9960, 120},
};

const Column& columnOf(int index)
{
    const Column* column = &Columns[0];
    for (const Column& candidate : Columns) {
        if (index >= candidate.firstCell)
            column = &candidate;
    }
    return *column;
}

double labelLeftOf(int index)
{
    if (index <= 28) return 0;
    if (index <= 56) return 1920;
    if (index <= 84) return 3840;
    if (index <= 98) return 5880;
    if (index <= 114) return 5760;
    if (index <= 144) return 7680;
    return 9600;
}

}  // namespace

Box cellBox(int index)
{
    if (index == 0)
        return {240, 120, 5415, CellHeight};
    const Column& column = columnOf(index);
    return {column.left, column.firstTop + RowPitch * (index - column.firstCell), CellWidth, CellHeight};
}

Box rowLabelBox(int index)
{
    // Three-digit numbers (100 to 175) need the wider label.
    const double width = index + 1 >= 100 ? 375 : 255;
    return {labelLeftOf(index), cellBox(index).top, width, 255};
}

uint32_t designBackColor(int index)
{
    return index >= 1 && index <= LastLabelLine ? LabelLinesColor : 0x00FFFFFF;
}

uint32_t loadedBackColor(int index)
{
    return index > LastLabelLine && index <= LastCaseLine ? CaseLinesColor : designBackColor(index);
}

}  // namespace form1Layout
