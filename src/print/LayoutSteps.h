#pragma once

#include "base/PrintSurface.h"

#include <QDateTime>
#include <QString>
#include <initializer_list>
#include <optional>

class ListCells;
struct LayoutContext;

// Steps the three layouts share.
namespace layout {

inline const QString TitleTooLong = QStringLiteral("タイトルが長すぎます");

// Prints a space with a line end in the 12-point font and goes back to (0, 0); the first
// one opens the document.
void printSpaceLineAndHome(PrintSurface& surface, const QString& fontName);

// Tries the sizes from largest down to smallest, each times the scale; the first at which
// the title is at most limitMm wide is the result (unscaled), and the font is left at the
// last size tried.
std::optional<int> fitTitle(PrintSurface& surface, const QString& title, int largest,
                            int smallest, double limitMm, double scale = 1);

// One column of the list: its left edge, the cell in its first row, and the band its cells
// are cut off at, if any.
struct Column {
    float x;
    int firstCell;
    std::optional<ClipBand> band = std::nullopt;
};

// Prints rows of cells side by side, one per column, ending each row's line after the last;
// nothing is cut off afterwards.
void printColumns(PrintSurface& surface, const ListCells& cells, int rows,
                  std::initializer_list<Column> columns);

// Ends the printed document and tells the context whether it was delivered.
void endDocument(const LayoutContext& context);

// The usage box trimmed, then the time of printing as "(印刷日時：yy/mm/dd hh:mm:ss)".
QString usageLine(const QString& usage, const QDateTime& now);

}  // namespace layout
