#pragma once

#include <QString>

// The general decimal text of a single-precision value: at most seven significant digits,
// "-" for negatives, "." as the point, no trailing zeros or point (12.5, 86, 0). Values of
// ten million and more, or below 0.00001, are written in exponent form such as "1E+07" or
// "1.5E-06", so that a value written into a sheet file reads back as the same number.
QString singleText(float value);

// A count as plain decimal digits, "-" when negative.
QString countText(int value);
