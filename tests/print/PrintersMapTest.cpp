#include "print/PrintersMap.h"

#include "files/RealFileSystem.h"
#include "support/FaultyFileSystem.h"
#include "support/TempProgramFolder.h"

#include <QBuffer>
#include <gtest/gtest.h>

// GoogleTest finds this printer by argument-dependent lookup, so it stands outside the unnamed
// namespace, beside the type it prints.
void PrintTo(const PositionCorrection& c, std::ostream* out)
{
    *out << (c.origin == PositionCorrection::Origin::Paper ? "paper " : "printable ") << c.dx << " " << c.dy;
}

namespace {

using Origin = PositionCorrection::Origin;

PrintersMap mapOf(const QByteArray& content)
{
    QBuffer buffer;
    // The data goes in before the buffer is opened, because QBuffer ignores setData while it is
    // open.
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    return PrintersMap::parse(buffer);
}

TEST(PrintersMap, ReadsEachPrintersLineAndIgnoresWhatCannotBeRead)
{
    struct Case {
        QByteArray content;
        QString printer;
        PositionCorrection expected;
    };
    // An unreadable line must give the same as no line at all: the default correction.
    const PositionCorrection none;
    // The limit of 20 mm is inclusive on both sides: 20 and -20 are read, 20.01 and -21 are not. A
    // line beyond it does not use up the name, so after "paper 99 2" the later "paper 3 4" counts,
    // while after a readable "paper 1 2" it does not.
    const Case cases[] = {
        {"Office_Laser=paper 1.5 -2.0\n", "Office_Laser", {Origin::Paper, 1.5, -2.0}},
        {"Office_Laser=printable +.5 3\r\n", "Office_Laser", {Origin::Printable, 0.5, 3}},
        {" \tOffice_Laser =\tpaper  20\t-20 \n", "Office_Laser", {Origin::Paper, 20, -20}},
        {"Office_Laser=paper 20.01 0\n", "Office_Laser", none},      // beyond 20 mm
        {"Office_Laser=paper 0 -21\n", "Office_Laser", none},
        {"Office_Laser=paper 1e1 0\n", "Office_Laser", none},        // plain decimals only
        {"Office_Laser=paper nan 0\n", "Office_Laser", none},
        {"Office_Laser=paper 1,5 0\n", "Office_Laser", none},
        {"Office_Laser=corner 1 2\n", "Office_Laser", none},
        {"Office_Laser=paper 1\n", "Office_Laser", none},
        {"Office_Laser=paper 1 2 3\n", "Office_Laser", none},
        {"'Office_Laser=paper 1 2\n", "Office_Laser", none},        // a comment
        {"office_laser=paper 1 2\n", "Office_Laser", none},         // names compare exactly
        {"Office_Laser=paper 1 2\nOffice_Laser=paper 3 4\n", "Office_Laser", {Origin::Paper, 1, 2}},
        {"Office_Laser=paper 99 2\nOffice_Laser=paper 3 4\n", "Office_Laser", {Origin::Paper, 3, 4}},
        {"PDF=printable -1 1", "PDF", {Origin::Printable, -1, 1}},
        {"queue:PDF=paper 2 2\nPDF=printable 1 1\n", "queue:PDF", {Origin::Paper, 2, 2}},
        {"Preview=1\n", "Preview", none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mapOf(c.content).correction(c.printer), c.expected) << c.content.toStdString();
}

TEST(PrintersMap, PreviewIsOnOnlyWhenItsFirstReadableLineSaysOne)
{
    // "yes" is not readable, so the 1 on the line after it decides; a readable 1 is not undone by
    // a later 0.
    const std::pair<QByteArray, bool> cases[] = {
        {"", false},          {"Preview=1\n", true},   {"Preview = 1\r\n", true},
        {"Preview=0\n", false}, {"Preview=yes\nPreview=1\n", true}, {"'Preview=1\n", false},
        {"Preview=1\nPreview=0\n", true}, {"preview=1\n", false},
    };
    for (const auto& [content, on] : cases)
        EXPECT_EQ(mapOf(content).preview(), on) << content.toStdString();
}

TEST(PrintersMap, RewritingKeepsCommentsAndOtherLinesAndChangesTheLineThatCounts)
{
    // Of the three Office_Laser lines the first is beyond the limit and the second is the one in
    // force, so the second alone is rewritten. Changing the first or the last would disturb lines
    // that had no effect.
    PrintersMap map = mapOf("' offsets measured 2026-12\n"
                            "Office_Laser=paper 99 0\n"
                            "Office_Laser=paper 1 1\n"
                            "Other=printable 0.5 0.5\n"
                            "Office_Laser=paper 7 7\n");
    ASSERT_TRUE(map.setCorrection("Office_Laser", {Origin::Printable, 1.5, -2}));
    // Numbers are written with one or two decimals: 0.25 stays, -2 becomes -2.0 and 0.004 rounds
    // to 0.0. A name without a line gets a new one at the end.
    ASSERT_TRUE(map.setCorrection("New", {Origin::Paper, 0.25, 0.004}));
    map.setPreview(true);
    EXPECT_EQ(map.text(), QByteArray("' offsets measured 2026-12\n"
                                     "Office_Laser=paper 99 0\n"
                                     "Office_Laser=printable 1.5 -2.0\n"
                                     "Other=printable 0.5 0.5\n"
                                     "Office_Laser=paper 7 7\n"
                                     "New=paper 0.25 0.0\n"
                                     "Preview=1\n"));
    map.setPreview(false);
    EXPECT_TRUE(map.text().endsWith("Preview=0\n"));
    // Reading the written text back must give the correction that was set, past the unreadable
    // line before it.
    EXPECT_EQ(mapOf(map.text()).correction("Office_Laser"), (PositionCorrection{Origin::Printable, 1.5, -2}));
}

TEST(PrintersMap, ANameThatCouldNotBeReadBackIsRefused)
{
    // Written out, "a=b" would be split at its first equals sign, a leading apostrophe would make
    // the line a comment, and "Preview" would collide with the switch.
    for (const QString& name : {QString(), QStringLiteral("a=b"), QStringLiteral("'quoted"),
                                QStringLiteral("two words"), QStringLiteral("tab\there"), QStringLiteral("Preview")}) {
        PrintersMap map = mapOf("' kept\n");
        EXPECT_FALSE(map.setCorrection(name, {Origin::Paper, 1, 1})) << name.toStdString();
        EXPECT_EQ(map.text(), QByteArray("' kept\n"));
    }
}

TEST(PrintersMap, AFailedWriteLeavesTheOldFileWhole)
{
    TempProgramFolder folder;
    folder.writeFile("Printers.map", "' mine\nA=paper 1 1\n");
    FaultyFileSystem files;
    PrintersMap map = PrintersMap::read(files, folder.filePath("Printers.map"));
    map.setCorrection("A", {Origin::Paper, 2, 2});
    // While this is set the write reports failure and the old bytes must remain. The map keeps its
    // change, so the same object can be written again afterwards.
    files.failReplace = true;
    EXPECT_FALSE(map.write(files, folder.filePath("Printers.map")));
    EXPECT_EQ(folder.readFile("Printers.map"), QByteArray("' mine\nA=paper 1 1\n"));
    files.failReplace = false;
    EXPECT_TRUE(map.write(files, folder.filePath("Printers.map")));
    EXPECT_EQ(folder.readFile("Printers.map"), QByteArray("' mine\nA=paper 2.0 2.0\n"));
}

// A map of a hundred thousand printers (2.6 MB) is read only as far as its first MiB: what
// lies past it takes no memory and sets no correction, and a map not read whole is never
// rewritten, so its lines past the bound are not lost.
TEST(PrintersMap, AHugeMapIsReadOnlyToItsBoundAndNeverRewritten)
{
    TempProgramFolder folder;
    QByteArray content = "First=paper 1.5 -2.0\n";
    for (int printer = 0; printer < 100000; ++printer)
        content += QByteArrayLiteral("P") + QByteArray::number(printer).rightJustified(6, '0') + "=paper 0.5 0.5\n";
    content += "Last=paper 3.0 3.0\n";
    folder.writeFile("Printers.map", content);
    RealFileSystem files;
    PrintersMap map = PrintersMap::read(files, folder.filePath("Printers.map"));
    EXPECT_EQ(map.correction("First"), (PositionCorrection{Origin::Paper, 1.5, -2.0}));
    EXPECT_EQ(map.correction("P000100"), (PositionCorrection{Origin::Paper, 0.5, 0.5}));
    EXPECT_EQ(map.correction("Last"), PositionCorrection{}) << "a line past the bound counts";
    EXPECT_LE(map.text().size(), 1024 * 1024) << "bytes kept of the map";

    map.setCorrection("First", {Origin::Paper, 2, 2});
    EXPECT_FALSE(map.write(files, folder.filePath("Printers.map")));
    EXPECT_EQ(folder.readFile("Printers.map"), content);
}

TEST(PrintersMap, AMissingFileIsAnEmptyMap)
{
    TempProgramFolder folder;
    FaultyFileSystem files;
    const PrintersMap map = PrintersMap::read(files, folder.filePath("Printers.map"));
    EXPECT_FALSE(map.preview());
    EXPECT_EQ(map.correction("PDF"), PositionCorrection{});
}

TEST(PrinterMapName, TheFallbackIsPdfAndAQueueThatCouldBeTakenForAnotherLineIsMarked)
{
    // The empty queue name takes "PDF", so a real queue called PDF needs the mark to keep a line
    // of its own. A name that already bears the mark gets it once more; otherwise "queue:PDF" and
    // "PDF" would share a line. "pdf" needs none, since names compare exactly.
    const std::pair<QString, QString> cases[] = {
        {"", "PDF"},
        {"Office_Laser", "Office_Laser"},
        {"PDF", "queue:PDF"},
        {"Preview", "queue:Preview"},
        {"queue:PDF", "queue:queue:PDF"},
        {"pdf", "pdf"},
    };
    for (const auto& [queue, name] : cases)
        EXPECT_EQ(printerMapName(queue), name) << queue.toStdString();
}

TEST(ShiftOf, PaperOriginCountsBackTheCornerOfThePrintableArea)
{
    // The printable area starts 6.35 mm from the left and 12.7 mm from the top. A paper correction
    // of 1.5 and -2 therefore becomes 1.5 - 6.35 = -4.85 and -2 - 12.7 = -14.7, while a printable
    // one passes unchanged. An empty page has no corner to count back.
    const PrintPage margins{210, 297, 6.35, 12.7, 197.3, 271.6};
    struct Case {
        PositionCorrection correction;
        PrintPage page;
        Shift shift;
    };
    const Case cases[] = {
        {{}, margins, {0, 0}},
        {{Origin::Printable, 1.5, -2}, margins, {1.5, -2}},
        {{Origin::Paper, 0, 0}, margins, {-6.35, -12.7}},
        {{Origin::Paper, 1.5, -2}, margins, {1.5 - 6.35, -2 - 12.7}},
        {{Origin::Paper, 1.5, -2}, PrintPage{}, {1.5, -2}},
    };
    for (const Case& c : cases) {
        const Shift shift = shiftOf(c.correction, c.page);
        EXPECT_DOUBLE_EQ(shift.x, c.shift.x);
        EXPECT_DOUBLE_EQ(shift.y, c.shift.y);
    }
}

}  // namespace
