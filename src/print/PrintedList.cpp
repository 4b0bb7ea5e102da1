#include "print/PrintedList.h"

#include "print/PrintedCells.h"
#include "startup/App.h"

void keepPrintedList(App& app, void (*layout)(const LayoutContext&))
{
    if (app.catalogueDisk)
        keepPrintedCells(app, app.listCells(), layout);
}
