#include "program/Startup.h"

#include "base/Platform.h"
#include "files/TemporaryFiles.h"
#include "mainwin/Form1.h"
#include "mainwin/tk/ReadyAhead.h"
#include "startup/App.h"
#include "startup/History.h"
#include "windows/AppWindows.h"

#include <QDir>
#include <QFile>
#include <cmath>

bool screenIsWideEnough(App& app)
{
    const Screen screen = app.ui.screen();
    const long widthTwips = std::lround(screen.widthTwips);
    const long twipsPerPixel = std::max(1L, std::lround(screen.twipsPerPixelX));
    if (widthTwips / twipsPerPixel >= 800)
        return true;
    app.ui.MsgBox(QStringLiteral("解像度 800×600 以上で御使用ください。"));
    app.ui.End();
    return false;
}

bool startProgram(App& app)
{
    if (!screenIsWideEnough(app))
        return false;
    QDir::setCurrent(app.programFolder);
    removeStaleTemporaryFiles(QFile::encodeName(app.programFolder));
    readHistory(app);
    // Loading the window shows it: its load handler shows it once the sheet is read. A Show
    // after that would raise and activate it a second time, a restack that the X server
    // answers with a configure event and Qt with queries of the window's place, all before
    // the window can draw.
    windowsOf(app).form1().Load();
    if (app.ui.ended())
        return false;
    if (QWidget* window = windowsOf(app).form1().window())
        tk::prepareAfterFirstPaint(*window, tk::prepareFirstActions);
    return true;
}
