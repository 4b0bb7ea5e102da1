#include "sheets/TemplateSheet.h"

#include "sheets/SheetNameRules.h"
#include "sheets/SheetRule.h"
#include "text/Cp932.h"

#include <algorithm>
#include <cstdint>

MntPara sheetOfTemplate(const LabelTemplate& label)
{
    const TemplateGrid grid = label.grid.value_or(TemplateGrid{});
    const double width = label.labelWidthMm - 2 * kProductInsetMm - 1;
    const double height = label.labelHeightMm - 2 * kProductInsetMm - 2;
    MntPara sheet;
    sheet.TopMargin = float(grid.y0 + kProductInsetMm + 2);
    sheet.LeftMargin = float(grid.x0 + kProductInsetMm + 1);
    sheet.LblHeight = float(height);
    sheet.LblWidth = float(width);
    sheet.GapX = grid.nx > 1 ? float(grid.dx - width) : 0.0f;
    sheet.GapY = grid.ny > 1 ? float(grid.dy - height) : 0.0f;
    sheet.NumCol = int16_t(std::clamp(grid.nx, 0, int(INT16_MAX)));
    sheet.NumRow = int16_t(std::clamp(grid.ny, 0, int(INT16_MAX)));
    return sheet;
}

void refuseUnusableSheets(TemplateLibrary& library)
{
    TemplateCounts& counts = library.counts;
    for (LabelTemplate& label : library.templates) {
        if (!label.usable())
            continue;
        label.unusable = unusableSheet(sheetOfTemplate(label));
        if (!label.usable()) {
            --counts.usable;
            ++counts.unusable;
        }
    }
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
