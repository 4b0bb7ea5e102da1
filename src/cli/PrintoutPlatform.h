#pragma once

// Gives Qt Gui the platform the printouts draw on before the application object is made,
// which then owns it: fontconfig's fonts and an event loop, no window system. Qt so reads
// no plugin folder and loads no platform plugin or theme, about a millisecond of every
// printout.
void installPrintoutPlatform();
