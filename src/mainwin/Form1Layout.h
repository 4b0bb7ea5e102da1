#pragma once

#include <cstdint>

// Where the main window's list cells and row labels stand, in twips.
namespace form1Layout {

struct Box {
    double left, top, width, height;
};

Box cellBox(int index);
// The row label of a cell: at the cell's top, to its left.
Box rowLabelBox(int index);

// The cells the label layout prints are light yellow; the window's design gives them that.
inline constexpr uint32_t LabelLinesColor = 0x00C0FFFF;
// The further cells up to the last line of the MO-case insert turn light cyan at load.
inline constexpr uint32_t CaseLinesColor = 0x00FFFFC0;
inline constexpr int LastLabelLine = 26;
inline constexpr int LastCaseLine = 104;

uint32_t designBackColor(int index);
// A cell's colour once the window has loaded: the lines printed on the cases are tinted.
uint32_t loadedBackColor(int index);

}  // namespace form1Layout
