/*
 * Takes a run from the screen check to the shown main window, stopping early on a narrow screen.
 */
#include "startup/Startup.h"

#include "mainwin/Form1.h"
#include "mainwin/tk/Ui.h"
#include "startup/App.h"
#include "startup/History.h"

#include <QDir>
#include <cmath>

bool screenIsWideEnough(App& app)
{
    const tk::Screen screen = app.ui.screen();
    const long widthTwips = std::lround(screen.widthTwips);
    // Kept at 1 or more so that the division cannot be by zero; 12000 twips at 15 per pixel give
    // 800, which just passes.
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
    readHistory(app);
    app.form1().Show();
    return !app.ui.ended();
}
