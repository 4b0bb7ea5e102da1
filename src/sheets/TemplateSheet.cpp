#include "sheets/TemplateSheet.h"

#include "sheets/SheetNameRules.h"
#include "text/Cp932.h"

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
    // Checked as the name dialog checks what it is given: folded first, then each character
    // on its own, so an accented letter CP932 lacks costs one "_" and not the whole name.
    const QString folded = foldToCp932(label.brand + u'-' + label.part);
    QString name;
    for (const char32_t codePoint : folded.toUcs4()) {
        const QString character = QString::fromUcs4(&codePoint, 1);
        name += typedNameRefusal(character) ? QStringLiteral("_") : character;
    }
    return name;
}
