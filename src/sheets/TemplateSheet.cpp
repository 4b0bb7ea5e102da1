#include "sheets/TemplateSheet.h"

#include "sheets/ChkName.h"

MntPara sheetOfTemplate(const LabelTemplate& label)
{
    const TemplateGrid grid = label.grid.value_or(TemplateGrid{});
    MntPara sheet;
    sheet.TopMargin = float(grid.y0);
    sheet.LeftMargin = float(grid.x0);
    sheet.LblHeight = float(label.labelHeightMm);
    sheet.LblWidth = float(label.labelWidthMm);
    sheet.GapX = grid.nx > 1 ? float(grid.dx - label.labelWidthMm) : 0.0f;
    sheet.GapY = grid.ny > 1 ? float(grid.dy - label.labelHeightMm) : 0.0f;
    sheet.NumCol = int16_t(grid.nx);
    sheet.NumRow = int16_t(grid.ny);
    return sheet;
}

QString sheetNameOfTemplate(const LabelTemplate& label)
{
    QString name = label.brand + u'-' + label.part;
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || ChkName(QString(c)) != 0)
            c = u'_';
    }
    return name;
}
