/*
 * Checks how LineReader splits a device into lines, decodes them and treats lines beyond its
 * length bound. The helpers drain a reader completely: readAll() collects the TextLine values, and
 * texts() reduces them to strings for content held in memory. Large and random inputs show that
 * the splitting holds up away from tidy examples.
 */
#include "text/LineReader.h"

#include "support/TempProgramFolder.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// next() returns an empty optional at the end of the device, which ends the loop; an empty line is
// still a value and does not.
std::vector<TextLine> readAll(QIODevice& device)
{
    LineReader reader(device);
    std::vector<TextLine> lines;
    while (auto line = reader.next())
        lines.push_back(*line);
    return lines;
}

// Also fails the test on an overlong line, so content beyond the bound has to go through readAll()
// directly.
QStringList texts(const QByteArray& content)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    QStringList result;
    for (const TextLine& line : readAll(buffer)) {
        EXPECT_FALSE(line.overlong);
        result.append(line.text);
    }
    return result;
}

}  // namespace

TEST(LineReader, LineEnds)
{
    struct Case { QByteArray content; QStringList lines; };
    // A carriage return ends a line, with or without a line feed after it; a line feed alone is
    // ordinary text. So "\r\r\n" is two empty lines, the first ended by the lone return. A line
    // end at the very end adds no further line.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\n", {"a\nb\n"}},
        {"\r\n\r\n", {"", ""}},
        {"\r\r\n", {"", ""}},
        {"a\n\r\nb", {"a\n", "b"}},
        {QByteArray("x\0y", 3), {QString::fromUtf16(u"x\0y", 3)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(c.content), c.lines) << c.content.toHex().toStdString();
}

TEST(LineReader, CarriageReturnLineFeedAcrossReadChunks)
{
    // This length puts the carriage return at offset 65535 and the line feed at 65536, on either
    // side of a 64 KiB boundary. A reader that forgot the return would keep the feed as text and
    // give "\nb".
    const QByteArray first(64 * 1024 - 1, 'a');
    const QStringList lines = texts(first + "\r\nb");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), first.size());
    EXPECT_EQ(lines[1], "b");
}

TEST(LineReader, DecodesCp932)
{
    EXPECT_EQ(texts("\x8F\xE3\x97\x5D\x94\x92=11\r\n"), QStringList{QStringLiteral("上余白=11")});
}

TEST(LineReader, LineAtTheBoundIsKeptAndOneByteMoreIsOverlong)
{
    // The line end does not count towards the bound. The line over it still appears, flagged and
    // with empty text, and the line after it must read normally.
    const QByteArray atBound(LineReader::kMaxLineBytes, '1');
    QBuffer buffer;
    buffer.setData(atBound + "\r\n" + atBound + "1\r\nnext");
    buffer.open(QIODevice::ReadOnly);
    const auto lines = readAll(buffer);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(lines[0].overlong);
    EXPECT_EQ(lines[0].text.size(), atBound.size());
    EXPECT_TRUE(lines[1].overlong);
    EXPECT_TRUE(lines[1].text.isEmpty());
    EXPECT_FALSE(lines[2].overlong);
    EXPECT_EQ(lines[2].text, "next");
}

// A single line of 100 MB streams through in pieces and is counted as one overlong line.
TEST(LineReader, HundredMegabyteLineIsOneOverlongLine)
{
    TempProgramFolder folder;
    QFile file(folder.filePath("big.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written in pieces so that the test does not hold the whole line in memory either.
    const QByteArray chunk(1024 * 1024, 'x');
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(file.write(chunk), chunk.size());
    file.write("\r\nend");
    file.close();

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto lines = readAll(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].overlong);
    EXPECT_EQ(lines[1].text, "end");
}

TEST(LineReader, BinaryNoiseReadsWithoutFault)
{
    QByteArray noise(256 * 1024, '\0');
    // A fixed seed gives the same noise on every run. About one byte in 256 is a carriage return,
    // so 262144 bytes hold roughly 1024 of them, far above the 100 lines required below.
    QRandomGenerator random(7);
    for (char& byte : noise)
        byte = static_cast<char>(random.bounded(256));
    QBuffer buffer;
    buffer.setData(noise);
    buffer.open(QIODevice::ReadOnly);
    const auto lines = readAll(buffer);
    EXPECT_GT(lines.size(), 100u);
    for (const TextLine& line : lines)
        EXPECT_FALSE(line.text.contains(u'\r'));
}
