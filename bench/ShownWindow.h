#pragma once

class QWidget;

// Shows a window and has it painted whole once, as its first frame on the screen; both the
// program's window and the reference go through here, so they are painted alike. False
// when the window was never exposed, so nothing was painted.
bool showAndPaint(QWidget& window);
