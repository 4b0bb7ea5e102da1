#pragma once

// Window geometry is in twips, 15 to a logical pixel.
inline constexpr double TwipsPerPixel = 15.0;

// The screen's size in twips; tests set their own.
struct Screen {
    double widthTwips = 0;
    double heightTwips = 0;
    double twipsPerPixelX = TwipsPerPixel;

    static Screen primary();
};
