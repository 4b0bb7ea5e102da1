#include "sheets/TemplateSheet.h"
#include "templates/PaperSizes.h"
#include "templates/TemplateFile.h"
#include "templates/TemplateLibrary.h"
#include "templates/TemplateSearch.h"

#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// A usable template gives a sheet of finite values and counts a sheet record holds.
void checkSheet(const LabelTemplate& label)
{
    if (!label.usable())
        return;
    const MntPara sheet = sheetOfTemplate(label);
    for (float value : {sheet.TopMargin, sheet.LeftMargin, sheet.LblHeight, sheet.LblWidth, sheet.GapX, sheet.GapY}) {
        if (!std::isfinite(value))
            __builtin_trap();
    }
    if (sheet.NumCol < 1 || sheet.NumRow < 1)
        __builtin_trap();
    sheetNameOfTemplate(label);
}

}  // namespace

// A templates file of any bytes is read, resolved and searched without failing; the same
// bytes serve as the paper sizes file, and their first characters as a query.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TemplateFileContents contents = readTemplateFile(bytes);
    const std::vector<LabelTemplate> templates = resolveTemplates(contents.templates, readPaperSizes(bytes));
    for (const LabelTemplate& label : templates)
        checkSheet(label);
    TemplateSearch(templates).find(QString::fromUtf8(bytes.left(16)));
    return 0;
}
