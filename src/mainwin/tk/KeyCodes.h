#pragma once

#include <Qt>

namespace tk {

// The key codes the windows' handlers speak: fixed numbers of their own (F1 is 112), so a
// handler and the trace name a key the same way whatever Qt calls it.
namespace key {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Shift = 16;
inline constexpr int Ctrl = 17;
inline constexpr int Esc = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int F1 = 112;
inline constexpr int F5 = 116;
inline constexpr int F6 = 117;
inline constexpr int F7 = 118;
inline constexpr int F8 = 119;
inline constexpr int F9 = 120;
inline constexpr int F10 = 121;
}  // namespace key

// The shift state bits of key and mouse events.
namespace shift {
inline constexpr int Shift = 1;
inline constexpr int Ctrl = 2;
inline constexpr int Alt = 4;
}  // namespace shift

// The key code of a Qt key, or 0 for a key the windows never see by code.
int keyCodeOf(int qtKey);
// The Qt key of a key code; used for synthesized keystrokes.
Qt::Key qtKeyOf(int keyCode);
int shiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace tk
