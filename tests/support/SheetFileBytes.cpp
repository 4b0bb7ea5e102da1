/*
 * Builds a sheet file's content from its eight values, first as "key=value" lines and then as
 * bytes with line ends.
 */
#include "SheetFileBytes.h"

#include "TextFiles.h"

QList<QByteArray> sheetFileLines(const SheetValues& values)
{
    // Values are matched to keys by position, so this order must stay that of SheetValues.
    static const char* const keys[] = {sheetKey::TopMargin, sheetKey::LeftMargin,
                                       sheetKey::LabelWidth, sheetKey::LabelHeight,
                                       sheetKey::GapX, sheetKey::GapY,
                                       sheetKey::Columns, sheetKey::Rows};
    QList<QByteArray> lines;
    for (size_t i = 0; i < values.size(); ++i)
        lines.append(QByteArray(keys[i]) + '=' + values[i]);
    return lines;
}

QByteArray sheetFileBytes(const SheetValues& values)
{
    return crLfLines(sheetFileLines(values));
}
