/*
 * Measures the primary screen's full area in twips; without a screen, the fields keep their
 * initial values.
 */
#include "mainwin/tk/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace tk {

Screen Screen::primary()
{
    Screen screen;
    if (const QScreen* qtScreen = QGuiApplication::primaryScreen()) {
        screen.widthTwips = qtScreen->geometry().width() * TwipsPerPixel;
        screen.heightTwips = qtScreen->geometry().height() * TwipsPerPixel;
    }
    return screen;
}

}  // namespace tk
