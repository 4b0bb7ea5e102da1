/*
 * Translates keys and modifiers between Qt's values and the windows' own codes. Keys that both
 * sides number in a row are converted by range, the others one by one in a switch. The functions
 * keep no state.
 */
#include "mainwin/tk/KeyCodes.h"

namespace tk {

int keyCodeOf(int qtKey)
{
    // The distance from F1 is the same on both sides: Qt::Key_F5 lies 4 past Qt::Key_F1 and gives
    // 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return key::F1 + (qtKey - Qt::Key_F1);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;  // upper-case letters share their codes
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey;
    switch (qtKey) {
    case Qt::Key_Backspace: return key::Backspace;
    case Qt::Key_Tab: return key::Tab;
    // The main Return key and the keypad's Enter share one code, so a handler cannot tell them
    // apart.
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Enter;
    case Qt::Key_Shift: return key::Shift;
    case Qt::Key_Control: return key::Ctrl;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return key::Esc;
    case Qt::Key_Space: return key::Space;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

Qt::Key qtKeyOf(int keyCode)
{
    if (keyCode >= key::F1 && keyCode < key::F1 + 24)
        return Qt::Key(Qt::Key_F1 + (keyCode - key::F1));
    switch (keyCode) {
    case key::Enter: return Qt::Key_Return;
    case key::Esc: return Qt::Key_Escape;
    case key::Up: return Qt::Key_Up;
    case key::Down: return Qt::Key_Down;
    case key::Left: return Qt::Key_Left;
    case key::Right: return Qt::Key_Right;
    case key::Tab: return Qt::Key_Tab;
    // Letters and digits have the same value on both sides, so the code passes through unchanged.
    default: return Qt::Key(keyCode);
    }
}

int shiftStateOf(Qt::KeyboardModifiers modifiers)
{
    // Each modifier adds its own bit: Shift with Alt gives 1 | 4 = 5.
    int state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= shift::Shift;
    if (modifiers & Qt::ControlModifier)
        state |= shift::Ctrl;
    if (modifiers & Qt::AltModifier)
        state |= shift::Alt;
    return state;
}

}  // namespace tk
