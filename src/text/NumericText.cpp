#include "text/NumericText.h"

#include "text/Rounding.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSign(QChar c)
{
    return c == u'+' || c == u'-';
}

// Skips digits from position; returns how many there were.
qsizetype skipDigits(const QString& text, qsizetype& position)
{
    const qsizetype start = position;
    while (position < text.size() && isDigit(text[position]))
        ++position;
    return position - start;
}

bool matchesNumberGrammar(const QString& text)
{
    qsizetype position = 0;
    if (position < text.size() && isSign(text[position]))
        ++position;
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "."
    // fails.
    qsizetype mantissaDigits = skipDigits(text, position);
    if (position < text.size() && text[position] == u'.') {
        ++position;
        mantissaDigits += skipDigits(text, position);
    }
    if (mantissaDigits == 0)
        return false;
    if (position < text.size() && (text[position] == u'E' || text[position] == u'e')) {
        ++position;
        if (position < text.size() && isSign(text[position]))
            ++position;
        if (skipDigits(text, position) == 0)
            return false;
    }
    return position == text.size();
}

// Asked only when from_chars reports a value out of range, which it does alike for too large and
// too small: 1e-400 becomes 0, 1e400 gives nothing.
bool hasNegativeExponent(const std::string& number)
{
    const std::size_t e = number.find_first_of("eE");
    return e != std::string::npos && e + 1 < number.size() && number[e + 1] == '-';
}

}  // namespace

std::optional<double> numericValue(const QString& text)
{
    if (!matchesNumberGrammar(text))
        return std::nullopt;
    // The grammar allows only ASCII, so Latin-1 is exact; from_chars takes no "+".
    std::string ascii = text.toLatin1().toStdString();
    // The grammar demands a digit, so the text is not empty here and front() is valid.
    if (ascii.front() == '+')
        ascii.erase(0, 1);
    double value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // A magnitude too small for a double is zero; one too large is no value at all.
    if (result.ec == std::errc::result_out_of_range)
        return hasNegativeExponent(ascii) ? std::optional<double>(0.0) : std::nullopt;
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

QString halfWidthDigits(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded) {
        if (c >= u'０' && c <= u'９')
            c = QChar(u'0' + (c.unicode() - u'０'));
        else if (c == u'－')
            c = u'-';
        else if (c == u'．')
            c = u'.';
    }
    return folded;
}

bool isNumeric(const QString& text)
{
    return numericValue(text).has_value();
}

std::optional<float> toSingle(double value)
{
    const auto single = static_cast<float>(value);
    // 1e39 is finite as a double but infinite as a float, so both are checked; 1e-50 passes as 0.
    if (!std::isfinite(value) || !std::isfinite(single))
        return std::nullopt;
    return single;
}

std::optional<int16_t> toCount(double value)
{
    const double rounded = roundHalfEven(value);
    // The range is tested after rounding: 32767.4 gives 32767, 32767.5 becomes 32768 and is
    // refused, and -32768.5 gives -32768.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int16_t>::min()
        || rounded > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(rounded);
}
