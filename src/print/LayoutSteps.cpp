#include "print/LayoutSteps.h"

#include "print/LayoutContext.h"
#include "print/ListCells.h"
#include "base/PrintSurface.h"
#include "text/KeyValueLine.h"

namespace layout {

void endDocument(const LayoutContext& context)
{
    const bool delivered = context.surface.EndDoc();
    // The callback is optional.
    if (context.documentEnded)
        context.documentEnded(delivered);
}

void printSpaceLineAndHome(PrintSurface& surface, const QString& fontName)
{
    surface.setFontName(fontName);
    surface.setFontSize(12);
    surface.PrintText(QStringLiteral(" "), true);
    surface.setCurrentX(0);
    surface.setCurrentY(0);
}

std::optional<int> fitTitle(PrintSurface& surface, const QString& title, int largest,
                            int smallest, double limitMm, double scale)
{
    for (int size = largest; size >= smallest; --size) {
        surface.setFontSize(size * scale);
        if (surface.TextWidth(title) <= limitMm)
            return size;
    }
    return std::nullopt;
}

void printColumns(PrintSurface& surface, const ListCells& cells, int rows,
                  std::initializer_list<Column> columns)
{
    // The caller sets the starting y; each line end moves on to the next row.
    for (int row = 0; row < rows; ++row) {
        qsizetype remaining = qsizetype(columns.size());
        for (const Column& column : columns) {
            surface.setClip(column.band);
            surface.setCurrentX(column.x);
            // The countdown ends the line only at the last column: with three columns it runs 2,
            // 1, 0.
            surface.PrintText(cells.cellText(column.firstCell + row), --remaining == 0);
        }
    }
    surface.setClip(std::nullopt);
}

QString usageLine(const QString& usage, const QDateTime& now)
{
    return trimBlanks(usage) + QStringLiteral("(印刷日時：")
           + now.toString(QStringLiteral("yy/MM/dd HH:mm:ss")) + QStringLiteral(")");
}

}  // namespace layout
