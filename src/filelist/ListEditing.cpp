#include "filelist/ListEditing.h"

#include "startup/ListModel.h"
#include "text/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

int rounded(double value)
{
    return int(roundHalfEven(value));
}

bool isCell(double index)
{
    return index >= 0 && index <= cells::Last;
}

// Moves the list lines after entry k up one entry, so the next deletion finds the next
// line that did not fit at the end of the cells.
void pullListUp(ListModel& list, int k)
{
    const int count = std::min<int>(list.LineCount, int(list.LineList.size()));
    if (count <= 0)
        return;
    if (k <= count - 2) {
        list.LineList.removeAt(k);
        list.LineList.insert(count - 1, {});
    } else {
        list.LineList.replace(count - 1, {});
    }
}

}  // namespace

int cellBelow(int index)
{
    if (index == cells::TurningCell)
        return 0;
    return std::min(index + 1, cells::Last);
}

int cellAbove(int index)
{
    return index == 0 ? cells::TurningCell : index - 1;
}

void deleteLine(EditableCells& cells, ListModel& list, int k)
{
    for (int i = k; i < cells::Last; ++i)
        cells.setCellText(i, cells.cellText(i + 1));
    const bool listHasMore = list.LineCount > cells::Last && list.LineList.size() > cells::Last;
    cells.setCellText(cells::Last, listHasMore ? list.LineList[cells::Last].toString() : QString());
    if (list.LineCount > 0)
        pullListUp(list, k);
}

void clearRange(EditableCells& cells, double firstRow, double lastRow)
{
    const double first = firstRow - 1;
    const double last = lastRow - 1;
    const int n = rounded(last - first + 1);
    // Steps before cell 0 write nothing, so a far negative start skips them whole.
    const double start = first < -1 ? first + std::ceil(-1 - first) : first;
    for (double i = start; i <= cells::Last; i += 1) {
        const double source = i + n;
        const bool sourceIsCell = source < cells::Count && isCell(rounded(source));
        const int target = rounded(i);
        if (isCell(target))
            cells.setCellText(target, sourceIsCell ? cells.cellText(rounded(source)) : QString());
    }
}
