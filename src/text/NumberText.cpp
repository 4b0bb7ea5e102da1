#include "text/NumberText.h"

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
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string text(buffer.data(), result.ptr);
    const std::size_t e = text.find('e');
    Decimal decimal;
    for (char c : text.substr(0, e))
        if (c != '.')
            decimal.digits += c;
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0')
        decimal.digits.pop_back();
    decimal.exponent = std::stoi(text.substr(e + 1));
    return decimal;
}

std::string exponentForm(const Decimal& decimal)
{
    std::string text = decimal.digits.substr(0, 1);
    if (decimal.digits.size() > 1)
        text += "." + decimal.digits.substr(1);
    const int power = std::abs(decimal.exponent);
    text += decimal.exponent < 0 ? "E-" : "E+";
    text += (power < 10 ? "0" : "") + std::to_string(power);
    return text;
}

std::string plainForm(const Decimal& decimal)
{
    const int digitCount = static_cast<int>(decimal.digits.size());
    if (decimal.exponent < 0)
        return "0." + std::string(-decimal.exponent - 1, '0') + decimal.digits;
    const int integerDigits = decimal.exponent + 1;
    if (digitCount <= integerDigits)
        return decimal.digits + std::string(integerDigits - digitCount, '0');
    return decimal.digits.substr(0, integerDigits) + "." + decimal.digits.substr(integerDigits);
}

}  // namespace

QString singleText(float value)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    const Decimal decimal = toDecimal(std::fabs(value));
    const bool exponent = decimal.exponent >= kFirstExponentOfLargeForm
        || decimal.exponent < kLastExponentOfPlainForm;
    const std::string text = exponent ? exponentForm(decimal) : plainForm(decimal);
    return QString::fromStdString((value < 0 ? "-" : "") + text);
}

QString countText(int value)
{
    return QString::number(value);
}
