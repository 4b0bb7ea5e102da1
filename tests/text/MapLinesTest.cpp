/*
 * Checks readMapLines, which hands each line of a UTF-8 device to a callback. linesOf() gathers
 * what the callback receives.
 */
#include "text/MapLines.h"

#include "text/LineReader.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

QStringList linesOf(const QByteArray& content)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    QStringList lines;
    readMapLines(buffer, [&lines](const QString& line) { lines << line; });
    return lines;
}

TEST(MapLines, SplitsAtLineFeedsDroppingTheCarriageReturnBefore)
{
    struct Case {
        QByteArray content;
        QStringList lines;
    };
    // Here only a line feed ends a line, so a carriage return in the middle stays in the text. A
    // last line without a line feed is still delivered.
    const Case cases[] = {
        {"", {}},
        {"a\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\n\n", {"a\rb", ""}},
        {"\xe5\x8d\xb0=paper 1 2\n", {QStringLiteral("印=paper 1 2")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(linesOf(c.content), c.lines) << c.content.toStdString();
}

TEST(MapLines, PassesOverALineBeyondTheBoundWholeAndReadsTheNextAcrossChunks)
{
    // The bound leaves out the line end: the longest line is kept although "\r\n" follows. One
    // byte more and the callback is not called, so four lines give three.
    const QByteArray longest(LineReader::kMaxLineBytes, 'x');
    const QByteArray tooLong(LineReader::kMaxLineBytes + 1, 'y');
    const QStringList lines = linesOf("first\n" + tooLong + "\r\n" + longest + "\r\nlast");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("first"));
    EXPECT_EQ(lines[1], QString::fromLatin1(longest));
    EXPECT_EQ(lines[2], QStringLiteral("last"));
}

}  // namespace
