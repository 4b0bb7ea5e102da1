#pragma once

#include <QWidget>
#include <functional>

namespace tk {

// Runs a preparation once the window has drawn itself the first time, from the event loop,
// so the start is not longer for it and the user's first action no longer pays for it.
void prepareAfterFirstPaint(QWidget& window, std::function<void()> preparation);

// The busy pointer's shape is read from the cursor theme's files the first time it is
// shown; set once on a window that is never mapped, the shape is ready for the first scan.
void prepareBusyPointer();

// The input context that composes dead keys by the locale's compose table builds the table
// at the first key press it filters; filtering a key of no symbol builds it beforehand and
// composes nothing. An input method of its own (ibus, fcitx) is left alone.
void prepareKeyInput();

// Both, as the main window's idle after its first paint runs them.
void prepareFirstActions();

}  // namespace tk
