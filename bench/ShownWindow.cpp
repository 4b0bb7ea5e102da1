#include "ShownWindow.h"

#include <QCoreApplication>
#include <QWidget>

void showAndPaint(QWidget& window)
{
    window.show();
    // The show's own events first, then a paint of every child, exposed or not.
    QCoreApplication::processEvents();
    window.repaint();
    QCoreApplication::processEvents();
}
