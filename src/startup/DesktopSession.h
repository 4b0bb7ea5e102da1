#pragma once

// On a Wayland desktop the program asks for X11 (XWayland) when it is there: its dialogs
// are placed at absolute positions, which Wayland does not honour. A platform the user
// chose with QT_QPA_PLATFORM is kept.
void preferX11OnWayland();

// Until the window platform is up, a failure to reach a display ends the program with one
// plain line and status 1 instead of the platform's abort; other messages are held and
// printed once the platform is up.
void holdMessagesUntilDisplay();
void releaseHeldMessages();

// The window icon and the desktop entry the windows belong to.
void setDesktopIdentity();
