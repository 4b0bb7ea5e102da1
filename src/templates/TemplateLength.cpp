#include "templates/TemplateLength.h"

#include <QString>
#include <array>
#include <cmath>

namespace {

struct Unit {
    QStringView name;
    double millimetres;
};

constexpr double kMmPerInch = 25.4;
constexpr std::array<Unit, 5> kUnits{{
    {u"pt", kMmPerInch / 72},
    {u"in", kMmPerInch},
    {u"mm", 1},
    {u"cm", 10},
    {u"pc", kMmPerInch / 6},
}};

// A kilometre of paper roll is beyond any sheet; larger values are damage, not data.
constexpr double kLargestMm = 1e6;
constexpr int kLargestCount = 32767;

bool isNumberCharacter(QChar c)
{
    return c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E';
}

// Where the unit starts: after the number's last character. An exponent marker followed by
// no digit belongs to nothing, so "5e" is no number rather than five of unit "e".
qsizetype unitStart(QStringView text)
{
    qsizetype end = 0;
    while (end < text.size() && isNumberCharacter(text.at(end)))
        ++end;
    return end;
}

std::optional<double> unitMillimetres(QStringView unit)
{
    if (unit.isEmpty())
        return kUnits[0].millimetres;
    for (const Unit& known : kUnits) {
        if (unit == known.name)
            return known.millimetres;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> templateLengthMm(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    const qsizetype split = unitStart(trimmed);
    const QStringView number = trimmed.left(split);
    if (number.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const std::optional<double> perUnit = unitMillimetres(trimmed.mid(split).trimmed());
    if (!perUnit)
        return std::nullopt;
    const double millimetres = value * *perUnit;
    if (std::fabs(millimetres) > kLargestMm)
        return std::nullopt;
    return millimetres;
}

std::optional<int> templateCount(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    for (QChar c : trimmed) {
        if (!c.isDigit() || c.unicode() > 0x7F)
            return std::nullopt;
    }
    bool ok = false;
    const int count = trimmed.toInt(&ok);
    if (!ok || count < 1 || count > kLargestCount)
        return std::nullopt;
    return count;
}
