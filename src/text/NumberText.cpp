/*
 * Turns a float into text in two steps: toDecimal splits the magnitude into rounded digits and a
 * power of ten, then plainForm or exponentForm lays them out. The sign, zero and non-finite values
 * are handled in singleText, so the helpers meet only positive, finite numbers.
 */
#include "text/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr int kSignificantDigits = 7;
constexpr int kFirstExponentOfLargeForm = 7;
constexpr int kLastExponentOfPlainForm = -5;

struct Decimal {
    std::string digits;  // significant digits without trailing zeros, at least one
    int exponent = 0;    // power of ten of the first digit
};

// Rounds to seven significant digits first, so that 9999999.5 counts as 1E+07.
Decimal toDecimal(float magnitude)
{
    // The longest text here, such as 1.234568e-38, has 12 characters, so the buffer always
    // suffices.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string text(buffer.data(), result.ptr);
    const std::size_t e = text.find('e');
    Decimal decimal;
    for (char c : text.substr(0, e))
        if (c != '.')
            decimal.digits += c;
    // 12.5 comes as 1.250000e+01 and leaves as digits 125, exponent 1.
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0')
        decimal.digits.pop_back();
    decimal.exponent = std::stoi(text.substr(e + 1));
    return decimal;
}

// Each form is built by appending only: GCC 12 reports a false -Wrestrict on a string
// literal added in front of a temporary string.
std::string exponentForm(const Decimal& decimal)
{
    std::string text(1, decimal.digits.front());
    if (decimal.digits.size() > 1)
        text.append(1, '.').append(decimal.digits, 1);
    const int power = std::abs(decimal.exponent);
    text.append(decimal.exponent < 0 ? "E-" : "E+");
    if (power < 10)
        text.append(1, '0');
    return text.append(std::to_string(power));
}

std::string plainForm(const Decimal& decimal)
{
    const int digitCount = static_cast<int>(decimal.digits.size());
    // 0.00015 has digits 15 and exponent -4, so three zeros go between the point and the digits.
    if (decimal.exponent < 0)
        return std::string("0.").append(std::size_t(-decimal.exponent - 1), '0').append(decimal.digits);
    const int integerDigits = decimal.exponent + 1;
    std::string text = decimal.digits.substr(0, std::size_t(std::min(digitCount, integerDigits)));
    // 1200 has digits 12 and exponent 3: four integer digits, so two zeros are added. 12.5 has two
    // integer digits, and the point goes after 12.
    if (digitCount <= integerDigits)
        return text.append(std::size_t(integerDigits - digitCount), '0');
    return text.append(1, '.').append(decimal.digits, std::size_t(integerDigits));
}

}  // namespace

QString singleText(float value)
{
    // Negative zero equals 0 and so loses its sign; infinities and NaN are written as 0 too.
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    const Decimal decimal = toDecimal(std::fabs(value));
    const bool exponent = decimal.exponent >= kFirstExponentOfLargeForm
        || decimal.exponent < kLastExponentOfPlainForm;
    const std::string text = exponent ? exponentForm(decimal) : plainForm(decimal);
    const QString written = QString::fromStdString(text);
    return value < 0 ? QLatin1Char('-') + written : written;
}

QString countText(int value)
{
    return QString::number(value);
}
