#pragma once

#include <QString>

// The main window's texts as the layouts read them: the 175 list cells and the usage box.
class ListCells {
public:
    virtual ~ListCells() = default;
    // Cell 0 is the title line, cells 1 to 174 the list lines, as they stand on the window.
    virtual QString cellText(int index) const = 0;
    // The usage box (remaining space), printed on the case inserts.
    virtual QString usageText() const = 0;
};
