/*
 * Turns the primary screen's logical pixels into twips, 1920 becoming 28800; with no screen both
 * sizes stay 0.
 */
#include "base/Screen.h"

#include <QGuiApplication>
#include <QScreen>

Screen Screen::primary()
{
    Screen screen;
    if (const QScreen* qtScreen = QGuiApplication::primaryScreen()) {
        screen.widthTwips = qtScreen->geometry().width() * TwipsPerPixel;
        screen.heightTwips = qtScreen->geometry().height() * TwipsPerPixel;
    }
    return screen;
}
