#include "ShownWindow.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

bool showAndPaint(QWidget& window)
{
    window.show();
    // The repaint is held until the show's expose arrives with the events, then paints
    // every child once.
    window.repaint();
    QCoreApplication::processEvents();
    return window.windowHandle() && window.windowHandle()->isExposed();
}
