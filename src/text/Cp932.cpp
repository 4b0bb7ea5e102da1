#include "text/Cp932.h"

#include "text/Cp932Tables.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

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

// Added when decoding and subtracted when encoding: byte 0xB1 + 0xFEC0 is U+FF71.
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
    // The yen and overline keys of a Japanese keyboard, which Shift-JIS holds at 0x5C and
    // 0x7E, where CP932 reads them as backslash and tilde.
    case 0x00A5: return 0x005C;  // ¥
    case 0x203E: return 0x007E;  // ‾
    default: return unit;
    }
}

void appendTableBytes(QByteArray& out, char16_t unit)
{
    // An entry 0x82A0 is written as 0x82, then 0xA0; one up to 0xFF is a single byte, and 0 writes
    // nothing.
    const uint16_t bytes = kCp932UnitBytes[unit];
    if (bytes > 0xFF)
        out.append(static_cast<char>(bytes >> 8));
    if (bytes != 0)
        out.append(static_cast<char>(bytes & 0xFF));
}

// The lead byte must have passed isLeadByte, as others have no row in the table. Lead 0xE0 with
// trail 0x40 reads 31 * 256 + 64 = 8000.
char16_t pairUnit(unsigned char lead, unsigned char trail)
{
    return kCp932PairUnits[cp932LeadIndex(lead) * 256 + trail];
}

}  // namespace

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
    // No unit takes more than two bytes, so the buffer need not grow.
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = foldCodePoint(text[i].unicode());
        if (unit < 0x80) {
            out.append(static_cast<char>(unit));
        } else if (unit >= 0xFF61 && unit <= 0xFF9F) {
            out.append(static_cast<char>(unit - kHalfWidthKatakanaOffset));
        } else if (QChar::isSurrogate(unit)) {
            out.append('?');  // no character outside the basic plane is in CP932
            // Skips the second half, so a surrogate pair leaves one "?" and not two.
            if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
        } else {
            appendTableBytes(out, unit);
        }
    }
    return out;
}

QString decodeCp932(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // A lead byte at the very end sees 0, which is no trail byte, and so becomes U+FFFD.
        const auto next = static_cast<unsigned char>(i + 1 < bytes.size() ? bytes[i + 1] : 0);
        // When the trail byte does not fit, only the lead is replaced and the next byte is decoded
        // by itself: 0x81 0x0D gives U+FFFD and a carriage return.
        if (isLeadByte(byte) && isTrailByte(next)) {
            out.append(QChar(pairUnit(byte, next)));
            ++i;
            continue;
        }
        if (byte < 0x80)
            out.append(QChar(byte));
        else if (isHalfWidthKatakanaByte(byte))
            out.append(QChar(char16_t(byte + kHalfWidthKatakanaOffset)));
        else
            out.append(QChar(kReplacement));
    }
    return out;
}

bool cp932RoundTrips(const QString& text)
{
    return decodeCp932(encodeCp932(text)) == text;
}
