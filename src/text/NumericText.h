#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The value of a text that is one decimal number as a whole: an optional "+" or "-",
// digits with at most one ".", at least one digit, and an optional exponent of "E" or "e",
// an optional sign and digits. "." is the point whatever the locale; thousands separators,
// hexadecimal, full-width digits, blanks and units are not numbers. A number too large for
// a double is refused too.
std::optional<double> numericValue(const QString& text);
bool isNumeric(const QString& text);

// The text with the full-width digits, minus and point that a Japanese input method types
// in place of their half-width forms, which are the same number to its user; every other
// character stays, so the numeric test above still decides what the text is.
QString halfWidthDigits(const QString& text);

// The value as a single-precision length, or nothing when single precision cannot hold it.
std::optional<float> toSingle(double value);

// The value rounded half to even as a signed 16-bit count, or nothing outside its range.
std::optional<int16_t> toCount(double value);
