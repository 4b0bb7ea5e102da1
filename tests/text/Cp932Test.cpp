#include "text/Cp932.h"

#include <QStringDecoder>
#include <QStringList>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// Takes ints so that values above 0x7F can be listed without a cast at each call; the low eight
// bits are kept.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

}  // namespace

// The tables are made from Qt's converter when the program is built: every two-byte pair
// reads, and every character outside the one-byte ones writes, as that converter has them.
TEST(Cp932, EveryPairAndCharacterAsQtsConverterHasThem)
{
    // Stateless makes each call stand alone, so a broken pair cannot leave a lead byte behind that
    // would spoil the next comparison.
    QStringDecoder decoder("windows-31j", QStringConverter::Flag::Stateless);
    QStringEncoder encoder("windows-31j", QStringConverter::Flag::Stateless);
    // Without a valid converter there is nothing to compare with, so the test stops here.
    ASSERT_TRUE(decoder.isValid() && encoder.isValid());
    QStringList differences;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        // Lead values 0xA0 to 0xDF are passed over because they do not start a pair; 0xA1 to 0xDF
        // are the one-byte half-width katakana.
        for (int trail = 0x40; trail <= 0xFC && (lead <= 0x9F || lead >= 0xE0); ++trail) {
            // 0x7F is not used as a second byte in this encoding.
            if (trail == 0x7F)
                continue;
            const QByteArray pair = bytes({lead, trail});
            const QString converted = decoder.decode(pair);
            // Whatever the converter does not turn into exactly one UTF-16 unit, or turns into
            // 0x1A, counts as unassigned, for which decodeCp932 has to give U+FFFD.
            const QString expected = converted.size() == 1 && converted != QChar(0x1A) ? converted : QString(QChar(0xFFFD));
            if (decodeCp932(pair) != expected)
                differences.append(QString::fromLatin1(pair.toHex()));
        }
    }
    for (char32_t unit = 0x80; unit <= 0xFFFF; ++unit) {
        const QString text{QChar(char16_t(unit))};
        // Left out are the half-width katakana, which take one byte, surrogates, which are no
        // characters on their own, and characters that folding changes, where the result is meant
        // to differ from Qt's.
        if ((unit >= 0xFF61 && unit <= 0xFF9F) || QChar::isSurrogate(unit) || foldToCp932(text) != text)
            continue;
        const QByteArray converted = encoder.encode(text);
        // The converter's FC FC for a character it cannot write corresponds to the question mark
        // of encodeCp932.
        const QByteArray expected = converted == bytes({0xFC, 0xFC}) ? QByteArray("?") : converted;
        if (encodeCp932(text) != expected)
            differences.append(QStringLiteral("U+%1").arg(uint(unit), 4, 16, QLatin1Char('0')));
    }
    // Differences are collected and reported once with the first ten, since a wrong table could
    // otherwise print thousands of failures.
    EXPECT_TRUE(differences.isEmpty()) << differences.size() << " differ, first: "
                                       << differences.mid(0, 10).join(u' ').toStdString();
}

TEST(Cp932, SheetKeysAndFontNameRoundTrip)
{
    const QString texts[] = {
        QStringLiteral("上余白"),
        QStringLiteral("左余白"), QStringLiteral("ラベル幅"), QStringLiteral("ラベル高さ"),
        QString::fromUtf16(u"横方向\uFF97\uFF8D\uFF9E\uFF99間余白"),
        QString::fromUtf16(u"縦方向\uFF97\uFF8D\uFF9E\uFF99間余白"),
        QStringLiteral("列数"), QStringLiteral("行数"), QStringLiteral("ＭＳ Ｐゴシック"),
        QStringLiteral("Q7-40916 \\ ~ \x1A\x1C\x7F"),
    };
    for (const QString& text : texts)
        EXPECT_EQ(decodeCp932(encodeCp932(text)), text) << text.toStdString();
}

TEST(Cp932, KnownBytes)
{
    // Both directions are compared with fixed bytes, because a round trip alone would also pass if
    // the two tables shared the same mistake.
    struct Case { QString text; QByteArray cp932; };
    const Case cases[] = {
        {QStringLiteral("上"), bytes({0x8F, 0xE3})},
        {QString::fromUtf16(u"\uFF97\uFF8D\uFF9E\uFF99"), bytes({0xD7, 0xCD, 0xDE, 0xD9})},
        {QStringLiteral("Ｐ"), bytes({0x82, 0x6F})},
        {QStringLiteral("\x1A\x1C\x7F"), bytes({0x1A, 0x1C, 0x7F})},
        {QStringLiteral("\\~"), bytes({0x5C, 0x7E})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodeCp932(c.text), c.cp932) << c.text.toStdString();
        EXPECT_EQ(decodeCp932(c.cp932), c.text) << c.text.toStdString();
    }
}

TEST(Cp932, FoldsJisStyleCodePointsBeforeEncoding)
{
    struct Case { char16_t typed; QByteArray cp932; };
    const Case cases[] = {
        {0x301C, bytes({0x81, 0x60})}, {0x2212, bytes({0x81, 0x7C})},
        {0x2016, bytes({0x81, 0x61})}, {0x2014, bytes({0x81, 0x5C})},
        {0x00A2, bytes({0x81, 0x91})}, {0x00A3, bytes({0x81, 0x92})},
        {0x00AC, bytes({0x81, 0xCA})}, {0x00A5, bytes({0x5C})},
        {0x203E, bytes({0x7E})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encodeCp932(QString(QChar(c.typed))), c.cp932) << int(c.typed);
}

TEST(Cp932, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(encodeCp932(QString::fromUtf8("a\xF0\x9F\x98\x80" "b")), QByteArray("a?b"));
    EXPECT_EQ(encodeCp932(QString::fromUtf16(u"\u00C0\u4E0A")), bytes({'?', 0x8F, 0xE3}));
    EXPECT_EQ(encodeCp932(QString(QChar(0xD800)) + u'x'), QByteArray("?x"));
    // A character whose last byte is 0xFC followed by one whose first byte is 0xFC stays.
    const QByteArray neighbours = bytes({0x88, 0xFC, 0xFC, 0x4B});
    EXPECT_EQ(encodeCp932(decodeCp932(neighbours)), neighbours);
}

TEST(Cp932, InvalidBytesDecodeToReplacementCharacter)
{
    const QString r(QChar(0xFFFD));
    struct Case { QByteArray cp932; QString text; };
    // An unassigned pair gives one replacement for both bytes, but a lead byte before a control
    // gives one for itself only and the control is read again on its own. A zero byte does not end
    // the text.
    const Case cases[] = {
        {bytes({'a', 0x85, 0x40, 'b'}), u'a' + r + u'b'},   // unassigned pair
        {bytes({'a', 0x81}), u'a' + r},                      // lead byte at the end
        {bytes({0x81, 0x1A}), r + QChar(0x1A)},              // lead byte before a control
        {bytes({0x80, 0xA0, 0xFD, 0xFF}), r + r + r + r},    // bytes outside the code page
        {bytes({0x00, 'x'}), QString(QChar(0)) + u'x'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeCp932(c.cp932), c.text) << c.cp932.toHex().toStdString();
}
