#include "print/PrintedCells.h"

#include "catalogue/DiskCatalogue.h"
#include "filelist/ListEditing.h"
#include "print/CaseLayouts.h"
#include "print/LabelLayout.h"
#include "print/ListCells.h"
#include "startup/App.h"
#include "startup/Clock.h"

namespace {

QString kindOf(void (*layout)(const LayoutContext&))
{
    if (layout == PrnLabel)
        return QStringLiteral("label");
    return layout == PrnMoCase ? QStringLiteral("mo-case") : QStringLiteral("cd-case");
}

}  // namespace

void keepPrintedCells(App& app, const ListCells& shown, void (*layout)(const LayoutContext&))
{
    if (!app.catalogueDisk)
        return;
    PrintRecord print{.printed = app.clock.now(),
                      .sheet = app.run.MntName,
                      .position = app.run.PrnPos,
                      .kind = kindOf(layout),
                      .cells = {},
                      .usage = shown.usageText()};
    for (int index = 0; index < cells::Count; ++index)
        print.cells.append(shown.cellText(index));
    app.recordPrint(std::move(print));
}
