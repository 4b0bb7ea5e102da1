#pragma once

#include "base/Screen.h"

// The screen every window test stands its windows on: 1024 x 768 pixels, 15 twips to a
// pixel, so positions centred on it are the same on every machine.
inline constexpr Screen kTestScreen{1024 * TwipsPerPixel, 768 * TwipsPerPixel, TwipsPerPixel};
