#include "filelist/ListExport.h"
#include "startup/ListModel.h"

#include <gtest/gtest.h>

namespace {

ListModel listOf(const QStringList& roots, const QStringList& lines)
{
    ListModel list;
    list.TopList = roots;
    // The counts are stored beside the lists and must agree with their sizes.
    list.TopCount = int16_t(roots.size());
    list.LineList = LineTexts(lines);
    list.LineCount = int16_t(lines.size());
    return list;
}

// A comma, a quote, a line feed or a carriage return makes a field quoted, and inner quotes are
// doubled. Rows end in CR LF, and lines count from 1.
TEST(ListExport, CsvQuotesOnlyTheFieldsThatNeedIt)
{
    struct Case {
        QString name;
        QString field;
    };
    const Case cases[] = {
        {"DATA", "DATA"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {QStringLiteral("写真 2026"), QStringLiteral("写真 2026")},
    };
    for (const Case& c : cases) {
        const QByteArray csv = listAsCsv(listOf({c.name}, {c.name}));
        EXPECT_EQ(QString::fromUtf8(csv), "level,name,line\r\n0," + c.field + ",1\r\n")
            << c.name.toStdString();
    }
}

// "   odd" is in the root list, so it stays at level 0 with its blanks. Other indented lines lose
// three blanks and get level 1; a line of just three blanks becomes an empty name.
TEST(ListExport, LevelsFollowTheRootListingNotTheLeadingBlanks)
{
    // A root folder whose own name begins with three blanks stays a root entry.
    const ListModel list = listOf({"DATA", "   odd", "WORK"},
                                  {"DATA", "   OLD", "   odd", "   ", "WORK", "   new"});
    const QByteArray csv = listAsCsv(list);
    EXPECT_EQ(QString::fromUtf8(csv), "level,name,line\r\n"
                                      "0,DATA,1\r\n"
                                      "1,OLD,2\r\n"
                                      "0,   odd,3\r\n"
                                      "1,,4\r\n"
                                      "0,WORK,5\r\n"
                                      "1,new,6\r\n");
}

TEST(ListExport, JsonEscapesWhatAStringCannotHoldAsItIs)
{
    const ListModel list = listOf({"a\"b\\c", "tab\there"}, {"a\"b\\c", "   x\ny", "tab\there", "   \x01"});
    EXPECT_EQ(QString::fromUtf8(listAsJson(QStringLiteral("棚 (残 1MB 26.1.2)"), list)),
              QStringLiteral("{\"title\": \"棚 (残 1MB 26.1.2)\", \"lines\": ["
                             "{\"level\": 0, \"name\": \"a\\\"b\\\\c\"}, "
                             "{\"level\": 1, \"name\": \"x\\ny\"}, "
                             "{\"level\": 0, \"name\": \"tab\\there\"}, "
                             "{\"level\": 1, \"name\": \"\\u0001\"}]}\n"));
}

// A name can hold any character but "/" and NUL: in text output none reaches the terminal
// as a control, and the text reads back to the name.
TEST(ListExport, TextWritesControlsBidiControlsAndBackslashesAsEscapes)
{
    struct Case {
        QString name;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("\x1b[31mRED\x1b[0m"), QStringLiteral("\\x1b[31mRED\\x1b[0m")},
        {QStringLiteral("a\tb\rc\nd\x7f"), QStringLiteral("a\\x09b\\x0dc\\x0ad\\x7f")},
        {QStringLiteral("csi\u009b2J"), QStringLiteral("csi\\x9b2J")},
        {QStringLiteral("photo\u202egnp.exe"), QStringLiteral("photo\\u202egnp.exe")},
        {QStringLiteral("\u200e\u200f\u202a\u202b\u202c\u202d\u2066\u2067\u2068\u2069\u061c"),
         QStringLiteral("\\u200e\\u200f\\u202a\\u202b\\u202c\\u202d\\u2066\\u2067\\u2068\\u2069\\u061c")},
        {QStringLiteral("back\\slash \\x41"), QStringLiteral("back\\\\slash \\\\x41")},
        {QStringLiteral("写真 ｶﾞｲﾄﾞ \u00e9\u00a0"), QStringLiteral("写真 ｶﾞｲﾄﾞ \u00e9\u00a0")},
    };
    for (const Case& c : cases) {
        const ListModel list = listOf({"DATA"}, {"DATA", "   " + c.name});
        EXPECT_EQ(QString::fromUtf8(listAsText(c.name, list)), c.shown + "\nDATA\n   " + c.shown + "\n")
            << c.shown.toStdString();
        // CSV keeps the name itself, quoted where it needs to be.
        const QString csv = QString::fromUtf8(listAsCsv(list));
        EXPECT_TRUE(csv.contains("\r\n1," + csvField(c.name) + ",2\r\n")) << c.shown.toStdString();
    }
}

TEST(ListExport, TextIsTheTitleLineAndTheLinesAsTheCellsShowThem)
{
    const ListModel list = listOf({"DATA"}, {"DATA", "   OLD"});
    // The title keeps its leading blank, and each line ends in a single LF, unlike the CSV.
    EXPECT_EQ(listAsText(" (残 1KB 0.4.11)", list), QStringLiteral(" (残 1KB 0.4.11)\nDATA\n   OLD\n").toUtf8());
    EXPECT_EQ(listAsJson("t", listOf({}, {})), QByteArray("{\"title\": \"t\", \"lines\": []}\n"));
}

}  // namespace
