#include "catalogue/StoredList.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

// The bytes a catalogue file holds for a list. Files written by earlier runs hold these, so
// the form must not move: a rescan compares its folded text with the stored one.
TEST(StoredList, KeepsItsFormByteForByte)
{
    const struct {
        QList<CatalogueLine> lines;
        const char* json;
        const char* folded;
    } cases[] = {
        {{}, "[]", ""},
        {{{0, "DATA"}, {1, "Old Photos"}, {0, "readme.TXT"}},
         R"([[0,"DATA"],[1,"Old Photos"],[0,"readme.TXT"]])", "data\nold photos\nreadme.txt"},
        {{{0, "写真"}, {1, "ＡＢＣ２０２４"}, {1, "ｶﾞｲﾄﾞ"}}, R"([[0,"写真"],[1,"ＡＢＣ２０２４"],[1,"ｶﾞｲﾄﾞ"]])",
         "写真\nabc2024\nガイド"},
        {{{0, "say \"hi\""}, {1, "back\\slash"}, {1, "Two\nLines"}, {1, QStringLiteral("tab\tend\x01")}},
         R"([[0,"say \"hi\""],[1,"back\\slash"],[1,"Two\u000aLines"],[1,"tab\u0009end\u0001"]])",
         "say \"hi\"\nback\\slash\ntwo lines\ntab\tend\x01"},
        {{{0, "   three spaces"}, {1, "   "}}, R"([[0,"   three spaces"],[1,"   "]])", "   three spaces\n   "},
    };
    for (const auto& c : cases) {
        const StoredList stored = storedListOf(c.lines);
        EXPECT_EQ(stored.lines, QByteArray(c.json));
        EXPECT_EQ(stored.folded, QByteArray(c.folded)) << c.json;
        EXPECT_EQ(linesOf(stored.lines), c.lines) << c.json;
    }
}

TEST(StoredList, TheParentIsTheRootEntryAboveALine)
{
    const QList<CatalogueLine> lines = {{0, "A"}, {1, "a1"}, {1, "a2"}, {0, "B"}, {0, "C"}, {1, "c1"}};
    const QStringList parents = {"", "A", "A", "", "", "C"};
    for (int position = 0; position < lines.size(); ++position)
        EXPECT_EQ(parentOf(lines, position), parents[position]) << position;
}

}  // namespace
