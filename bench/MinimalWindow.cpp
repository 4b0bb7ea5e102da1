#include "MinimalWindow.h"

#include <QLineEdit>

namespace {

constexpr int Cells = 175;
constexpr int Rows = 30;
// The main window's cell size and row pitch in pixels.
constexpr int CellWidth = 105;
constexpr int CellHeight = 18;
constexpr int RowPitch = 16;
constexpr int ColumnPitch = 128;

}  // namespace

MinimalWindow::MinimalWindow()
{
    window_.resize(782, 545);
    for (int i = 0; i < Cells; ++i) {
        auto* cell = new QLineEdit(&window_);
        cell->setGeometry(16 + (i / Rows) * ColumnPitch, 8 + (i % Rows) * RowPitch, CellWidth,
                          CellHeight);
    }
}
