#pragma once

class QWidget;

// Shows a window and has it painted whole, as its first frame on the screen; both the
// program's window and the reference go through here, so they are painted alike.
void showAndPaint(QWidget& window);
