#include "text/NumberText.h"
#include "text/NumericText.h"
#include "text/Rounding.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(NumberText, GeneralDecimalOfSinglePrecision)
{
    struct Case { float value; const char* text; };
    // At most seven significant digits are written. Plain decimals reach from 0.00001 up to
    // 9999999, and outside that the exponent form takes over. A float cannot hold 9999999.5: the
    // literal already rounds to 10000000 and so prints as 1E+07.
    const Case cases[] = {
        {12.5f, "12.5"}, {86, "86"}, {0, "0"}, {-0.0f, "0"}, {2.50f, "2.5"},
        {10.123456789f, "10.12346"}, {-7.25f, "-7.25"}, {-86, "-86"}, {42.3f, "42.3"},
        {0.1f, "0.1"}, {1234567, "1234567"}, {9999999, "9999999"}, {9999999.5f, "1E+07"},
        {1e7f, "1E+07"}, {12345678, "1.234568E+07"}, {-1.5e10f, "-1.5E+10"},
        {3e38f, "3E+38"}, {0.00001f, "0.00001"}, {0.000012345f, "0.000012345"},
        {0.000001f, "1E-06"}, {-2.5e-7f, "-2.5E-07"}, {1e-30f, "1E-30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(singleText(c.value), QString(c.text)) << c.text;
}

TEST(NumberText, Counts)
{
    EXPECT_EQ(countText(5), "5");
    EXPECT_EQ(countText(-32768), "-32768");
    EXPECT_EQ(countText(0), "0");
}

TEST(NumericText, Grammar)
{
    struct Case { const char* text; bool number; double value; };
    // The whole text has to be a number, so surrounding spaces, units and separators reject it.
    // Too small an exponent gives 0 and is accepted, while 1e999 overflows and is refused.
    const Case cases[] = {
        {"11", true, 11}, {"+11", true, 11}, {"-2.5", true, -2.5}, {".5", true, 0.5},
        {"5.", true, 5}, {"1e3", true, 1000}, {"1E+3", true, 1000}, {"2.5e-1", true, 0.25},
        {"007", true, 7}, {"1e-999", true, 0},
        {"", false, 0}, {"10mm", false, 0}, {"abc", false, 0}, {".", false, 0},
        {"+", false, 0}, {"1.2.3", false, 0}, {"1e", false, 0}, {"1e+", false, 0},
        {"e5", false, 0}, {"1=2", false, 0}, {" 1", false, 0}, {"1 ", false, 0},
        {"1,000", false, 0}, {"&H10", false, 0}, {"0x10", false, 0}, {"--1", false, 0},
        {"1e999", false, 0}, {"inf", false, 0}, {"nan", false, 0},
    };
    for (const Case& c : cases) {
        const auto value = numericValue(QString(c.text));
        ASSERT_EQ(value.has_value(), c.number) << c.text;
        if (value) {
            EXPECT_DOUBLE_EQ(*value, c.value) << c.text;
        }
    }
    EXPECT_FALSE(isNumeric(QStringLiteral("１２")));  // full-width digits
}

// What a Japanese input method types for a number reads as that number; nothing else changes.
TEST(NumericText, HalfWidthDigits)
{
    struct Case { const char16_t* typed; const char16_t* read; };
    const Case cases[] = {
        {u"１１", u"11"}, {u"－２．５", u"-2.5"}, {u"０１２３４５６７８９", u"0123456789"},
        {u"写真１１", u"写真11"}, {u"１ｍｍ", u"1ｍｍ"}, {u"＋１　", u"＋1　"}, {u"12", u"12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(halfWidthDigits(QString::fromUtf16(c.typed)), QString::fromUtf16(c.read));
}

TEST(NumericText, FieldRanges)
{
    EXPECT_EQ(toSingle(7.25), 7.25f);
    EXPECT_FALSE(toSingle(1e39).has_value());
    EXPECT_FALSE(toSingle(-1e39).has_value());
    // Rounding comes before the range check, with halves going to even: 32767.5 becomes 32768 and
    // is refused, but -32768.5 becomes -32768 and fits.
    EXPECT_EQ(toCount(32767.4), int16_t(32767));
    EXPECT_FALSE(toCount(32767.5).has_value());
    EXPECT_EQ(toCount(-32768.5), int16_t(-32768));
    EXPECT_FALSE(toCount(-32769).has_value());
    // Converting a double this large to an integer type is undefined in C++, so the range has to
    // be checked before the conversion.
    EXPECT_FALSE(toCount(1e300).has_value());
}

TEST(Rounding, HalfToEven)
{
    struct Case { double value; double rounded; };
    // The halves are exact in binary, so they are true ties: 2.5 goes down to 2 and 3.5 up to 4,
    // where std::round would give 3 and 4.
    const Case cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {5.5, 6}, {4.5, 4},
        {2.4, 2}, {2.6, 3}, {-2.6, -3}, {0, 0}, {7, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}
