#pragma once

#include <QWidget>

// The reference for start-up and memory: a plain window of the main window's size with as
// many line edits as it has cells, and nothing else.
class MinimalWindow {
public:
    MinimalWindow();
    QWidget& widget() { return window_; }

private:
    QWidget window_;
};
