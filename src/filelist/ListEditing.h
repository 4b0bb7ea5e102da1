#pragma once

#include <QString>

struct ListModel;

// The main window's list cells: cell 0 is the title line, cells 1 to 174 the list lines.
namespace cells {
inline constexpr int Count = 175;
inline constexpr int Last = Count - 1;
// Enter, Down and Up turn round at this cell, so they cycle through the first cells only.
inline constexpr int TurningCell = 54;
}  // namespace cells

// The cells as the list editing reads and writes them.
class EditableCells {
public:
    virtual ~EditableCells() = default;
    virtual QString cellText(int index) const = 0;
    // Writes a cell and paints it at once.
    virtual void setCellText(int index, const QString& text) = 0;
};

// The cell Enter or Down moves to; the last cell keeps the focus, as there is none after it.
int cellBelow(int index);
// The cell Up moves to.
int cellAbove(int index);

// Removes the line of cell k: the cells below move up one and the last cell takes the next
// line that did not fit, from the list model; LineCount stays.
void deleteLine(EditableCells& cells, ListModel& list, int k);

// Removes the rows firstRow to lastRow (as the row labels count, from 1) from the cells
// only; the cells below move up and the freed cells at the end become empty.
void clearRange(EditableCells& cells, double firstRow, double lastRow);
