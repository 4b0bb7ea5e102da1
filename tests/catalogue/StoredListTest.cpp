#include "catalogue/SearchText.h"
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
        {{{0, QStringLiteral("データ\"X\"\nOK写真\x1f")}, {12, "ゞヾ・ー"}},
         R"([[0,"データ\"X\"\u000aOK写真\u001f"],[12,"ゞヾ・ー"]])", "データ\"x\" ok写真\x1f\nゞヾ・ー"},
    };
    for (const auto& c : cases) {
        const StoredList stored = storedListOf(c.lines);
        EXPECT_EQ(stored.lines, QByteArray(c.json));
        EXPECT_EQ(stored.folded, QByteArray(c.folded)) << c.json;
        EXPECT_EQ(linesOf(stored.lines), c.lines) << c.json;
    }
}

// Only a JSON array of [level, name] pairs is a list; anything else is no list at all, not
// an empty one.
TEST(StoredList, BytesThatAreNoListOfPairsAreNoList)
{
    EXPECT_EQ(linesOf("[]"), DiskList());
    for (const char* stored : {"", "x", "[", R"([[0,"a"])", "{}", R"([[0,"a"],3])", R"([["0","a"]])", R"([[0,7]])",
                               R"([[0.5,"a"]])", R"([[-1,"a"]])", R"([[256,"a"]])", R"([[0,"a","b"]])", "null"}) {
        EXPECT_EQ(linesOf(stored), std::nullopt) << stored;
    }
}

// Whichever way a name is written, its folded line is what the search folds a text to, and
// its JSON gives the name back.
TEST(StoredList, EachFoldedLineIsTheNamesFolding)
{
    const QString names[] = {
        QStringLiteral("Photos 2024"),   QStringLiteral("写真フォルダー"), QStringLiteral("ＡＢＣ写真"),
        QStringLiteral("ｶﾞｲﾄﾞ"),        QStringLiteral("か\u3099き"),     QStringLiteral("Ünïcödé"),
        QStringLiteral("emoji 😀 写真"), QStringLiteral("ﬁle ﬀ"),          QStringLiteral("〜波ダッシュ〜"),
        QStringLiteral("タブ\t改行\n"), QStringLiteral("ＫＡＮＡかな"),   QStringLiteral("㈱会社"),
    };
    for (const QString& name : names) {
        const StoredList stored = storedListOf(QList<CatalogueLine>{{1, name}});
        EXPECT_EQ(QString::fromUtf8(stored.folded), foldForSearch(name).replace(QLatin1Char('\n'), QLatin1Char(' ')))
            << name.toStdString();
        EXPECT_EQ(linesOf(stored.lines), (QList<CatalogueLine>{{1, name}})) << name.toStdString();
    }
}

// A hit's line and parent, and the root entries that tell disks apart, read out of the stored
// bytes alone are what the whole list says, whatever the names hold; bytes in any other form,
// or of another count, name nothing.
TEST(StoredList, TheLinesFoundAndTheRootsAreReadWithoutTheWholeList)
{
    const QList<CatalogueLine> lines = {
        {1, "before any root"}, {0, "say \"hi\""}, {1, "back\\slash\\"}, {1, "Two\nLines"},
        {0, QStringLiteral("写真\x01")}, {1, "\\\""}, {12, "ゞヾ"}, {1, ""},
    };
    const QByteArray stored = storedListOf(lines).lines;
    const DiskList whole(lines);
    QList<int> all;
    for (int position = 0; position < lines.size(); ++position)
        all.append(position);
    const std::optional<QList<NamedLine>> named = namedLines(stored, all, lines.size());
    ASSERT_TRUE(named);
    for (int position = 0; position < lines.size(); ++position) {
        EXPECT_EQ(named->at(position).name, lines[position].name) << position;
        EXPECT_EQ(named->at(position).parent, parentOf(whole, position)) << position;
    }
    EXPECT_EQ(namedLines(stored, {2, 5}, lines.size())->at(1).parent, QStringLiteral("写真\x01"));
    EXPECT_EQ(namedLines(stored, {}, lines.size())->size(), 0);
    EXPECT_FALSE(namedLines(stored, {2}, lines.size() - 1)) << "a line lost since it was counted";
    EXPECT_FALSE(namedLines(stored, {int(lines.size())}, lines.size())) << "a line that is not there";
    EXPECT_EQ(rootNames(stored, lines.size()), (QStringList{"say \"hi\"", QStringLiteral("写真\x01")}));
    EXPECT_FALSE(rootNames(stored, lines.size() - 1)) << "a line lost since it was counted";
    for (const char* other : {"", "[", R"([[0,"a"])", R"([[0,"a"]]x)", R"([ [0,"a"]])", R"([[0,"a\n"]])",
                              R"([[0,"a\"]])", R"([[256,"a"]])", R"([[0,"a","b"]])", R"({"a":1})"}) {
        EXPECT_FALSE(namedLines(other, {0}, 1)) << other;
        EXPECT_FALSE(rootNames(other, 1)) << other;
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
