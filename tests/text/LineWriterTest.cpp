#include "text/LineWriter.h"

#include <gtest/gtest.h>

TEST(LineWriter, EveryLineEndsWithCarriageReturnLineFeed)
{
    EXPECT_EQ(cp932Lines({"a", "", QStringLiteral("列")}), QByteArray("a\r\n\r\n\x97\xF1\r\n"));
    EXPECT_EQ(cp932Lines({}), QByteArray());
}
