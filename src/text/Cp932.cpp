#include "text/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr char kCodecName[] = "windows-31j";
constexpr char16_t kReplacement = 0xFFFD;
// What ICU writes for a character it cannot map, and what it gives for bytes it cannot map.
constexpr unsigned char kIcuUnmappableByte = 0xFC;
constexpr char16_t kIcuSubstitute = 0x001A;

bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool isTrailByte(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

bool isHalfWidthKatakanaByte(unsigned char byte)
{
    return byte >= 0xA1 && byte <= 0xDF;
}

constexpr char16_t kHalfWidthKatakanaOffset = 0xFF61 - 0xA1;

char16_t foldCodePoint(char16_t unit)
{
    switch (unit) {
    case 0x301C: return 0xFF5E;  // 〜 wave dash
    case 0x2016: return 0x2225;  // ‖ double vertical line
    case 0x2212: return 0xFF0D;  // − minus sign
    case 0x2014: return 0x2015;  // — em dash
    case 0x00A2: return 0xFFE0;  // ¢
    case 0x00A3: return 0xFFE1;  // £
    case 0x00AC: return 0xFFE2;  // ¬
    default: return unit;
    }
}

// ICU's table swaps the controls 0x1A, 0x1C and 0x7F, so ASCII and the one-byte katakana
// never go through it; only the two-byte characters do.
void appendIcuEncoded(QByteArray& out, const QString& run)
{
    if (run.isEmpty())
        return;
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(run);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!isLeadByte(byte) || i + 1 == bytes.size()) {
            out.append(bytes[i]);
            continue;
        }
        const bool unmappable = byte == kIcuUnmappableByte
            && static_cast<unsigned char>(bytes[i + 1]) == kIcuUnmappableByte;
        out.append(unmappable ? QByteArray("?") : bytes.mid(i, 2));
        ++i;
    }
}

// A run of well-formed byte pairs gives one UTF-16 unit per pair; a pair the table lacks
// comes back as ICU's substitute.
QString decodePairs(const QByteArray& pairs)
{
    QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(pairs);
    if (text.size() == pairs.size() / 2)
        return text.replace(QChar(kIcuSubstitute), QChar(kReplacement));
    if (pairs.size() == 2)
        return QString(QChar(kReplacement));
    QString pairByPair;
    for (qsizetype i = 0; i < pairs.size(); i += 2)
        pairByPair += decodePairs(pairs.mid(i, 2));
    return pairByPair;
}

void appendDecodedPairs(QString& out, QByteArray& pairs)
{
    if (pairs.isEmpty())
        return;
    out += decodePairs(pairs);
    pairs.clear();
}

}  // namespace

bool cp932Available()
{
    return QStringEncoder(kCodecName).isValid() && QStringDecoder(kCodecName).isValid();
}

QString foldToCp932(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded)
        c = QChar(foldCodePoint(c.unicode()));
    return folded;
}

QByteArray encodeCp932(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    QString run;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = foldCodePoint(text[i].unicode());
        const bool pairStart = QChar::isHighSurrogate(unit) && i + 1 < text.size()
            && text[i + 1].isLowSurrogate();
        if (unit < 0x80 || (unit >= 0xFF61 && unit <= 0xFF9F) || QChar::isSurrogate(unit)) {
            appendIcuEncoded(out, run);
            run.clear();
            if (unit < 0x80)
                out.append(static_cast<char>(unit));
            else if (QChar::isSurrogate(unit))
                out.append('?');  // no character outside the basic plane is in CP932
            else
                out.append(static_cast<char>(unit - kHalfWidthKatakanaOffset));
            if (pairStart)
                ++i;
            continue;
        }
        run.append(QChar(unit));
    }
    appendIcuEncoded(out, run);
    return out;
}

QString decodeCp932(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    QByteArray pairs;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (isLeadByte(byte) && i + 1 < bytes.size()
            && isTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
            pairs.append(bytes.mid(i, 2));
            ++i;
            continue;
        }
        appendDecodedPairs(out, pairs);
        if (byte < 0x80)
            out.append(QChar(byte));
        else if (isHalfWidthKatakanaByte(byte))
            out.append(QChar(char16_t(byte + kHalfWidthKatakanaOffset)));
        else
            out.append(QChar(kReplacement));
    }
    appendDecodedPairs(out, pairs);
    return out;
}

bool cp932RoundTrips(const QString& text)
{
    return decodeCp932(encodeCp932(text)) == text;
}
