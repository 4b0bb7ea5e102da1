#include "print/PrintersMap.h"

#include "files/FileSystem.h"
#include "text/KeyValueLine.h"
#include "text/MapLines.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

const QString kPreviewKey = QStringLiteral("Preview");

// The map shares the key = value grammar of the program's other files; a Linux editor may
// leave tabs, so they count as blanks here too.
std::optional<KeyValue> keyValueOf(const QString& line)
{
    // The first trim clears the ends of the line, the two below the blanks beside the "=", so "A =
    // paper 1 2" has the key "A".
    auto pair = parseKeyValue(line.trimmed());
    if (!pair)
        return std::nullopt;
    pair->key = pair->key.trimmed();
    pair->value = pair->value.trimmed();
    return pair;
}

// Plain decimal text only: "1.5", "-2.0", "+.5"; never an exponent, an infinity or "nan".
std::optional<double> offsetOf(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    const double value = text.toDouble();
    // Written as a negated "at most", so the limit itself passes and anything that does not
    // compare fails. A string of digits too long for a double becomes an infinity and is refused
    // here.
    if (!(std::abs(value) <= kMaxCorrectionMm))
        return std::nullopt;
    return value;
}

std::optional<PositionCorrection::Origin> originOf(const QString& word)
{
    if (word == QLatin1String("printable"))
        return PositionCorrection::Origin::Printable;
    if (word == QLatin1String("paper"))
        return PositionCorrection::Origin::Paper;
    return std::nullopt;
}

// Hundredths of a millimetre at most, at least one decimal: "1.5", "-2.0", "0.25".
QString offsetText(double mm)
{
    const double rounded = std::round(mm * 100) / 100;
    // A small negative such as -0.004 rounds to minus zero, which equals 0 and is replaced by
    // plain zero, so the file gets "0.0" and not "-0.0".
    QString text = QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2);
    // One zero goes at most: 1.5 passes from "1.50" to "1.5" and -2 from "-2.00" to "-2.0", so a
    // decimal is left.
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

// A key a reader would take back as it was written: no "=", no blank or control character,
// and not the mark of a comment.
bool canStandAsKey(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('\'')) || name.contains(QLatin1Char('=')))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) { return c.unicode() <= 0x20 || c.unicode() == 0x7F; });
}

// A value other than "1" or "0" gives nothing rather than false, so a line like "Preview=yes" is
// passed over and a later readable one can still decide.
std::optional<bool> previewOf(const QString& line)
{
    const auto pair = keyValueOf(line);
    if (!pair || pair->key != kPreviewKey)
        return std::nullopt;
    if (pair->value == QLatin1String("1"))
        return true;
    if (pair->value == QLatin1String("0"))
        return false;
    return std::nullopt;
}

// The line is a readable one for the key.
bool readsAs(const QString& line, const QString& key)
{
    if (key == kPreviewKey)
        return previewOf(line).has_value();
    const auto printer = parsePrinterLine(line);
    return printer && printer->first == key;
}

}  // namespace

std::optional<std::pair<QString, PositionCorrection>> parsePrinterLine(const QString& line)
{
    const auto pair = keyValueOf(line);
    // The reserved key is refused here even when an origin and two offsets follow it.
    if (!pair || pair->key == kPreviewKey)
        return std::nullopt;
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    const QStringList words = pair->value.split(blanks, Qt::SkipEmptyParts);
    // Exactly three words: a missing offset or a trailing fourth word makes the whole line
    // unreadable.
    if (words.size() != 3)
        return std::nullopt;
    const auto origin = originOf(words[0]);
    const auto dx = offsetOf(words[1]);
    const auto dy = offsetOf(words[2]);
    if (!origin || !dx || !dy)
        return std::nullopt;
    return std::pair{pair->key, PositionCorrection{*origin, *dx, *dy}};
}

QString printerLine(const QString& name, const PositionCorrection& correction)
{
    const QString origin = correction.origin == PositionCorrection::Origin::Paper ? QStringLiteral("paper")
                                                                                 : QStringLiteral("printable");
    return name + QLatin1Char('=') + origin + QLatin1Char(' ') + offsetText(correction.dx) + QLatin1Char(' ')
           + offsetText(correction.dy);
}

PrintersMap PrintersMap::parse(QIODevice& device)
{
    PrintersMap map;
    QByteArray bytes = device.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes) {
        // The line the bound cuts is no line of the map.
        bytes.truncate(bytes.lastIndexOf('\n', kMaxBytes - 1) + 1);
        map.complete_ = false;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    readMapLines(buffer, [&map](const QString& line) { map.lines_.append(line); });
    return map;
}

PrintersMap PrintersMap::read(FileSystem& files, const QString& path)
{
    const auto device = files.openForReading(path);
    return device ? parse(*device) : PrintersMap{};
}

bool PrintersMap::preview() const
{
    for (const QString& line : lines_) {
        if (const auto on = previewOf(line))
            return *on;
    }
    return false;
}

void PrintersMap::setPreview(bool on)
{
    setLine(kPreviewKey, kPreviewKey + (on ? QStringLiteral("=1") : QStringLiteral("=0")));
}

PositionCorrection PrintersMap::correction(const QString& name) const
{
    for (const QString& line : lines_) {
        const auto printer = parsePrinterLine(line);
        // Names are compared exactly, upper and lower case included.
        if (printer && printer->first == name)
            return printer->second;
    }
    return {};
}

bool PrintersMap::setCorrection(const QString& name, const PositionCorrection& correction)
{
    // "Preview" would pass as a key, but a printer line under it would replace the preview setting
    // and could not be read back as a correction.
    if (!canStandAsKey(name) || name == kPreviewKey)
        return false;
    setLine(name, printerLine(name, correction));
    return true;
}

qsizetype PrintersMap::lineOf(const QString& key) const
{
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (readsAs(lines_[i], key))
            return i;
    }
    return -1;
}

// lineOf() reads lines the way the getters do, so the line replaced is the one that counted until
// now. An unreadable line for the same key stays where it is and the new line goes to the end.
void PrintersMap::setLine(const QString& key, const QString& line)
{
    const qsizetype index = lineOf(key);
    if (index < 0)
        lines_.append(line);
    else
        lines_[index] = line;
}

QByteArray PrintersMap::text() const
{
    QByteArray text;
    for (const QString& line : lines_)
        text += line.toUtf8() + '\n';
    // Each line ends in a newline, the last one too; an empty map gives empty text.
    return text;
}

bool PrintersMap::write(FileSystem& files, const QString& path) const
{
    return complete_ && files.replaceFile(path, text());
}

QString printersMapUnwritable(const QString& path)
{
    return QStringLiteral("Printers.map を保存できません。\n") + QDir::toNativeSeparators(path);
}
