/*
 * Checks which lines parseKeyValue accepts as a key and value pair, and how it trims both sides.
 */
#include "text/KeyValueLine.h"

#include <gtest/gtest.h>

TEST(KeyValueLine, Grammar)
{
    struct Case { QString line; bool pair; QString key; QString value; };
    // Only plain spaces are trimmed; tabs and full-width spaces stay. The first equals sign
    // splits, so "a=b=c" has the value "b=c". An apostrophe rejects the line only as its very
    // first character.
    const Case cases[] = {
        {"DBG=ON", true, "DBG", "ON"},
        {"  DBG  =  ON  ", true, "DBG", "ON"},
        {"'DBG=ON", false, {}, {}},
        {" 'DBG=ON", true, "'DBG", "ON"},
        {"=ON", false, {}, {}},
        {"DBG", false, {}, {}},
        {"", false, {}, {}},
        {"a=b=c", true, "a", "b=c"},
        {"a=", true, "a", ""},
        {"\tDBG=ON\t", true, "\tDBG", "ON\t"},
        {QStringLiteral("　DBG=ON　"), true, QStringLiteral("　DBG"), QStringLiteral("ON　")},
        {QStringLiteral(" 行数 = 6 "), true, QStringLiteral("行数"), "6"},
    };
    for (const Case& c : cases) {
        const auto pair = parseKeyValue(c.line);
        ASSERT_EQ(pair.has_value(), c.pair) << c.line.toStdString();
        if (pair) {
            EXPECT_EQ(pair->key, c.key) << c.line.toStdString();
            EXPECT_EQ(pair->value, c.value) << c.line.toStdString();
        }
    }
}
