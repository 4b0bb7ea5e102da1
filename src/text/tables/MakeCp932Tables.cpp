// Writes the code page's tables as C++ from Qt's windows-31j converter, at build time.
//
//   miltena-cp932-tables OUTPUT.cpp

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstdio>

namespace {

constexpr char kCodecName[] = "windows-31j";
constexpr char16_t kReplacement = 0xFFFD;
// What the converter writes for a character it cannot map, and what it gives for bytes it
// cannot map.
constexpr unsigned char kUnmappableByte = 0xFC;
constexpr char16_t kSubstitute = 0x001A;

bool isLeadByte(int byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool isTrailByte(int byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// Units the program writes without the table: ASCII, the one-byte katakana, the surrogates.
bool writtenWithoutTable(char16_t unit)
{
    return unit < 0x80 || (unit >= 0xFF61 && unit <= 0xFF9F) || QChar::isSurrogate(unit);
}

char16_t pairUnit(int lead, int trail)
{
    if (!isTrailByte(trail))
        return kReplacement;
    QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    const char pair[] = {char(lead), char(trail)};
    const QString text = decoder.decode(QByteArray(pair, 2));
    if (text.size() != 1 || text[0].unicode() == kSubstitute)
        return kReplacement;
    return text[0].unicode();
}

// -1 when the converter answers with something other than one or two bytes.
int unitBytes(char16_t unit)
{
    if (writtenWithoutTable(unit))
        return '?';
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(QString(QChar(unit)));
    const auto first = static_cast<unsigned char>(bytes.isEmpty() ? 0 : bytes[0]);
    const auto second = static_cast<unsigned char>(bytes.size() < 2 ? 0 : bytes[1]);
    if (bytes.size() == 2 && isLeadByte(first))
        return first == kUnmappableByte && second == kUnmappableByte ? '?' : (first << 8) | second;
    if (bytes.size() == 1 && !isLeadByte(first))
        return first;
    // The converter writes nothing for a few characters that only format (a soft hyphen).
    if (bytes.isEmpty())
        return 0;
    return -1;
}

bool writeTables(std::FILE* out)
{
    std::fprintf(out, "// Made at build time from Qt's %s converter.\n\n#include \"text/Cp932Tables.h\"\n\n",
                 kCodecName);
    std::fprintf(out, "const char16_t kCp932PairUnits[kCp932LeadBytes * 256] = {\n");
    for (int lead = 0; lead <= 0xFF; ++lead) {
        if (!isLeadByte(lead))
            continue;
        for (int trail = 0; trail <= 0xFF; ++trail)
            std::fprintf(out, "0x%04X,%s", unsigned(pairUnit(lead, trail)), trail % 16 == 15 ? "\n" : "");
    }
    std::fprintf(out, "};\n\nconst uint16_t kCp932UnitBytes[0x10000] = {\n");
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const int bytes = unitBytes(char16_t(unit));
        if (bytes < 0) {
            std::fprintf(stderr, "%s gives an unexpected byte sequence for U+%04X\n", kCodecName, unsigned(unit));
            return false;
        }
        std::fprintf(out, "0x%04X,%s", unsigned(bytes), unit % 16 == 15 ? "\n" : "");
    }
    std::fprintf(out, "};\n");
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    if (!QStringEncoder(kCodecName).isValid() || !QStringDecoder(kCodecName).isValid()) {
        std::fprintf(stderr, "This Qt cannot convert Shift-JIS (%s): install a Qt built with ICU.\n", kCodecName);
        return 1;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = writeTables(out);
    return std::fclose(out) == 0 && written ? 0 : 1;
}
