/*
 * Feeds setPara one line at a time and checks what it leaves behind in the app: the sheet record,
 * the debug flag and the bytes of Debug.txt. Before any line is read, fillParaKey is called on a
 * new TextTestApp, and a known record is put in where the result depends on one. Lines that are
 * refused must leave that record as it was, so refusals are checked by comparing the whole record.
 * The trace tests rely on the order of calls, since the log is compared from its first line to its
 * last.
 */
#include "sheets/SheetKeys.h"
#include "sheets/SheetLine.h"

#include "support/SheetFileBytes.h"
#include "support/TextFiles.h"
#include "support/TextTestApp.h"

#include <gtest/gtest.h>

namespace {

// The middle word is half-width katakana, spelled by code point so that an editor or a normalising
// tool can't turn it into the full-width form, which is a different key.
const QString kGapX = QString::fromUtf16(u"横方向\uFF97\uFF8D\uFF9E\uFF99間余白");

// The eight values all differ, so a number that lands in the wrong field shows up when whole
// records are compared.
MntPara startRecord()
{
    return {.TopMargin = 1, .LeftMargin = 2, .LblHeight = 3, .LblWidth = 4,
            .GapX = 5, .GapY = 6, .NumCol = 7, .NumRow = 8};
}

}  // namespace

TEST(SheetKeys, ExactCodePoints)
{
    const ParaKeyTable keys = sheetKeys();
    EXPECT_EQ(keys[0], QStringLiteral("上余白"));
    EXPECT_EQ(keys[2], QStringLiteral("ラベル幅"));
    EXPECT_EQ(keys[3], QStringLiteral("ラベル高さ"));
    EXPECT_EQ(keys[4], kGapX);
    EXPECT_EQ(keys[5], QString::fromUtf16(u"縦方向\uFF97\uFF8D\uFF9E\uFF99間余白"));
    EXPECT_EQ(keys[6], QStringLiteral("列数"));
    EXPECT_EQ(keys[7], QStringLiteral("行数"));
}

TEST(SetPara, OneLineSetsTheFieldBoundToItsKey)
{
    struct Case { QString line; MntPara expected; };
    // Copies the start record and changes one field, so each expected record also demands that the
    // other seven fields stay untouched.
    auto with = [](auto change) { MntPara r = startRecord(); change(r); return r; };
    // Counts round to the nearest whole number with ties going to the even one: 2.5 gives 2, 4.5
    // gives 4, 5.5 gives 6 and -2.5 gives -2. Results beyond 16 bits (32768, -40000) and lengths
    // beyond a float (1e39) are refused rather than clamped. Spaces round the key and the value
    // are dropped, but a tab before the equals sign makes the key unknown.
    const Case cases[] = {
        {QStringLiteral("上余白=10.5"), with([](MntPara& r) { r.TopMargin = 10.5f; })},
        {QStringLiteral("  上余白  =  7.25  "), with([](MntPara& r) { r.TopMargin = 7.25f; })},
        {QStringLiteral("左余白=-3"), with([](MntPara& r) { r.LeftMargin = -3; })},
        {QStringLiteral("ラベル幅=86"), with([](MntPara& r) { r.LblWidth = 86; })},
        {QStringLiteral("ラベル高さ=42.3"), with([](MntPara& r) { r.LblHeight = 42.3f; })},
        {kGapX + "=2.5", with([](MntPara& r) { r.GapX = 2.5f; })},
        {QStringLiteral("縦方向ラベル間余白=2.5"), startRecord()},  // full-width ラベル
        {QStringLiteral("列数=3"), with([](MntPara& r) { r.NumCol = 3; })},
        {QStringLiteral("列数=2.5"), with([](MntPara& r) { r.NumCol = 2; })},
        {QStringLiteral("行数=5.5"), with([](MntPara& r) { r.NumRow = 6; })},
        {QStringLiteral("行数=4.5"), with([](MntPara& r) { r.NumRow = 4; })},
        {QStringLiteral("行数=-2.5"), with([](MntPara& r) { r.NumRow = -2; })},
        {QStringLiteral("行数=32767"), with([](MntPara& r) { r.NumRow = 32767; })},
        {QStringLiteral("上余白=1e2"), with([](MntPara& r) { r.TopMargin = 100; })},
        {QStringLiteral("列数=abc"), startRecord()},
        {QStringLiteral("上余白="), startRecord()},
        {QStringLiteral("上余白=10mm"), startRecord()},
        {QStringLiteral("上余白=1=2"), startRecord()},
        {QStringLiteral("上余白=1e39"), startRecord()},
        {QStringLiteral("行数=32768"), startRecord()},
        {QStringLiteral("列数=-40000"), startRecord()},
        {QStringLiteral("'上余白=3"), startRecord()},
        {QStringLiteral(" '上余白=3"), startRecord()},
        {QStringLiteral("=3"), startRecord()},
        {QStringLiteral("上余白 3"), startRecord()},
        {QStringLiteral("上余白\t=3"), startRecord()},
        {QStringLiteral("上余白=3\n左余白=4"), startRecord()},  // LF-only file: one line
        {QStringLiteral("other=3"), startRecord()},
    };
    for (const Case& c : cases) {
        TextTestApp t;
        fillParaKey(t.app());
        t.app().mntPara = startRecord();
        setPara(t.app(), c.line);
        EXPECT_EQ(t.app().mntPara, c.expected) << c.line.toStdString();
        // Lines that set or miss a field must leave the debug switch alone.
        EXPECT_EQ(t.app().run.FlgDbg, 0) << c.line.toStdString();
    }
}

TEST(SetPara, DebugSwitchLines)
{
    struct Case { QString line; bool on; };
    // Full-width ＯＮ counts as ON, but lower case does not, and a leading apostrophe makes the line
    // a comment.
    const Case cases[] = {
        {"DBG=ON", true}, {QStringLiteral("DBG = ＯＮ"), true}, {"DBG=on", false},
        {"DBG=OFF", false}, {"'DBG=ON", false},
    };
    for (const Case& c : cases) {
        TextTestApp t;
        fillParaKey(t.app());
        setPara(t.app(), c.line);
        EXPECT_EQ(t.app().run.FlgDbg, c.on ? 1 : 0) << c.line.toStdString();
    }
}

TEST(SetPara, OffValueDoesNotTurnTheTraceOff)
{
    TextTestApp t;
    fillParaKey(t.app());
    // The trace is on beforehand, so a flag that is still 1 shows that OFF was ignored; starting
    // from 0 would prove nothing.
    t.app().trace().turnOn();
    setPara(t.app(), "DBG=OFF");
    EXPECT_EQ(t.app().run.FlgDbg, 1);
}

TEST(SetPara, TracesEveryLineAndTheRowCountAfterARowLine)
{
    TextTestApp t;
    fillParaKey(t.app());
    t.app().trace().turnOn();
    // A known count makes the refused row line below traceable: it must log this 3, unchanged.
    t.app().mntPara.NumRow = 3;
    for (const QString& line : {QStringLiteral("'comment"), QStringLiteral("行数=x"),
                                QStringLiteral("行数=5.5"), QStringLiteral("DBG=OFF")})
        setPara(t.app(), line);
    // NumRow follows every row line, even a refused one: "x" logs the old 3, then 5.5 logs 6. The
    // DBG=OFF line is logged too, because it does not stop the trace.
    EXPECT_EQ(t.folder.readFile("Debug.txt"),
              traceLogBytes({"DBG0", "Enter setPara Str1 = ['comment]",
                             "Enter setPara Str1 = [" + sheetLine(sheetKey::Rows, "x") + "]", "NumRow:[3]",
                             "Enter setPara Str1 = [" + sheetLine(sheetKey::Rows, "5.5") + "]", "NumRow:[6]",
                             "Enter setPara Str1 = [DBG=OFF]"}));
}

TEST(SetPara, SwitchLineInASheetStartsTheLogAnew)
{
    TextTestApp t;
    fillParaKey(t.app());
    t.app().trace().turnOn();
    setPara(t.app(), QStringLiteral("上余白=1"));
    setPara(t.app(), "DBG=ON");
    setPara(t.app(), QStringLiteral("列数=2"));
    // The earlier top margin line is gone and the DBG=ON line itself is not logged; the new log
    // holds its DBG0 heading and what came after the switch.
    EXPECT_EQ(t.folder.readFile("Debug.txt"),
              traceLogBytes({"DBG0", "Enter setPara Str1 = [" + sheetLine(sheetKey::Columns, "2") + "]"}));
}
