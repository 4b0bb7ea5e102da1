#include "LabelProgram.h"

#include "support/PdfWords.h"
#include "support/TextFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

constexpr double ToleranceMm = PdfToleranceMm;
// A point is 1/72 inch, so a nine-point line advances 9 × 25.4 / 72 = 3.175 mm.
constexpr double NinePointLineMm = 9 * 25.4 / 72;

// A disk of `roots` root folders R01… with `subs` sub-folders each, R01-S01…; created in
// reverse, so the lines are read back from the listing, which is the scan's order.
struct Shelf {
    TempProgramFolder disk;
    QStringList lines;

    Shelf(int roots, int subs)
    {
        for (int r = 1; r <= roots; ++r) {
            const QString root = QStringLiteral("R%1").arg(r, 2, 10, QLatin1Char('0'));
            for (int s = 1; s <= subs; ++s)
                disk.makeFolder(root + QStringLiteral("/%1-S%2").arg(root).arg(s, 2, 10, QLatin1Char('0')));
        }
        // QDir::Unsorted keeps the order the file system returns; a sorted listing could put the
        // wrong names among the lines expected on a label.
        const auto names = [](const QString& folder) {
            return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
        };
        for (const QString& root : names(disk.path())) {
            lines << root;
            for (const QString& sub : names(disk.filePath(root)))
                lines << QStringLiteral("   ") + sub;
        }
    }
};

// Throws because gtest's ASSERT macros do not work in a function that returns a value; the
// exception fails the calling test, also when an insert spills onto a second page.
PdfPage onlyPage(const QString& pdf)
{
    const std::vector<PdfPage> pages = readPdfWords(pdf);
    if (pages.size() != 1)
        throw std::runtime_error("expected one page");
    return pages[0];
}

struct LabelPrintout : ::testing::Test {
    LabelProgram label;
    TempProgramFolder out;
};

TEST_F(LabelPrintout, LabelAtPositionThreeOfTheDefaultSheet)
{
    Shelf shelf(2, 14);  // 30 lines: 26 reach the label
    const QString pdf = out.filePath("x.pdf");
    const LabelRun run = label.run({"label", "--folder", shelf.disk.path(), "--title", "SHELF",
                                    "--position", "3", "-o", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
    EXPECT_TRUE(run.out.isEmpty());

    const PdfPage page = onlyPage(pdf);
    EXPECT_NEAR(page.widthMm, 210, 0.5);
    EXPECT_NEAR(page.heightMm, 297, 0.5);
    // Counting from 0 over two columns, position 3 adds one label width and the 2 mm gap across
    // and one label height down, giving x = 105 and y = 64.
    const double x = 18 - 1 + 86 + 2;  // position 3: the right label of the second row
    const double y = 11 - 2 + 55;
    const std::vector<PdfWord> titles = findWords(page, "SHELF");
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NEAR(titles[0].xMin, x, ToleranceMm);
    EXPECT_NEAR(titles[0].yMin, y, ToleranceMm);
    for (int line = 1; line <= 26; ++line) {
        const QString name = shelf.lines[line - 1].trimmed();
        const PdfWord* word = findWord(page, name);
        ASSERT_NE(word, nullptr) << name.toStdString();
        EXPECT_NEAR(word->yMin, y + 6 + ((line - 1) % 13) * NinePointLineMm, ToleranceMm)
            << name.toStdString();
        // This is only a lower bound, since sub-folder lines are indented and start to the right
        // of the column's edge.
        EXPECT_GE(word->xMin, line <= 13 ? x - ToleranceMm : x + 35 - ToleranceMm) << name.toStdString();
    }
    for (int line = 27; line <= 30; ++line)
        EXPECT_EQ(findWord(page, shelf.lines[line - 1].trimmed()), nullptr);
}

// A PDF file counts as the printer PDF, whose correction the window's PDFs get too.
TEST_F(LabelPrintout, APdfFileTakesThePdfPrintersCorrection)
{
    Shelf shelf(1, 1);
    // Only the PDF entry should count: it moves the title from (105, 64) to (106.5, 62), while the
    // Office entry would put it at (110, 69).
    label.folder.writeFile("Printers.map", "Office=printable 5 5\nPDF=printable 1.5 -2.0\n");
    const QString pdf = out.filePath("x.pdf");
    const LabelRun run = label.run({"label", "--folder", shelf.disk.path(), "--title", "SHELF",
                                    "--position", "3", "-o", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
    const std::vector<PdfWord> titles = findWords(onlyPage(pdf), "SHELF");
    ASSERT_FALSE(titles.empty());
    EXPECT_NEAR(titles[0].xMin, 18 - 1 + 86 + 2 + 1.5, ToleranceMm);
    EXPECT_NEAR(titles[0].yMin, 11 - 2 + 55 - 2.0, ToleranceMm);
}

TEST_F(LabelPrintout, CdInsertPrintsTheFirst174LinesAcrossAPageForALongList)
{
    Shelf shelf(12, 15);  // 192 lines
    const QString pdf = out.filePath("cd.pdf");
    const LabelRun run = label.run({"cd", "--folder", shelf.disk.path(), "-o", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();

    const PdfPage page = onlyPage(pdf);
    EXPECT_NEAR(page.widthMm, 297, 0.5) << "more than 140 lines print in landscape";
    QStringList printed;
    for (const QString& line : shelf.lines) {
        if (findWord(page, line.trimmed()))
            printed << line;
    }
    // The lines were collected in listing order, so this shows which ones were printed, without
    // the last 18, but not where; the checks below place the first and the last.
    EXPECT_EQ(printed, shelf.lines.mid(0, 174));
    const PdfWord* first = findWord(page, shelf.lines[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->xMin, 0, ToleranceMm);
    EXPECT_NEAR(first->yMin, 12, ToleranceMm);
    const PdfWord* last = findWord(page, shelf.lines[173].trimmed());
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->yMin, 12 + 29 * NinePointLineMm, ToleranceMm) << "line 174 ends the right panel";
}

TEST_F(LabelPrintout, MoInsertAndAShortCdInsertStandUpright)
{
    Shelf shelf(3, 2);
    struct Case {
        QString command;
        double widthMm;
    };
    // Nine lines stay far below the landscape limit of the CD insert, while the MO insert is 297
    // mm wide even for this short list.
    for (const Case& c : {Case{"mo", 297}, Case{"cd", 210}}) {
        const QString pdf = out.filePath(c.command + ".pdf");
        const LabelRun run = label.run({c.command, "--folder", shelf.disk.path(), "-o", pdf});
        ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
        const PdfPage page = onlyPage(pdf);
        EXPECT_NEAR(page.widthMm, c.widthMm, 0.5) << c.command.toStdString();
        EXPECT_NE(findWord(page, shelf.lines.last().trimmed()), nullptr) << c.command.toStdString();
    }
}

TEST_F(LabelPrintout, WithoutAPrinterThePdfGoesToTheProgramFolderAndItsPathIsPrinted)
{
    Shelf shelf(1, 1);
    // Neither -o nor --printer is given and no print queue is known, so the program has to choose
    // the path itself.
    const LabelRun run = label.run({"label", "--folder", shelf.disk.path(), "--position", "0"});
    ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
    const QString path = run.outText().trimmed();
    // The temporary folder may be reached through a symbolic link, so the expected side is
    // resolved before the paths are compared as text.
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(label.folder.path()).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("Print-")) << path.toStdString();
    const PdfPage page = onlyPage(path);
    EXPECT_NE(findWord(page, "R01"), nullptr);
}

// A label printed on the sheet in the printer (here its PDF in the program folder) is marked
// used as the window marks it; one written into a file of the user's, or an insert, is not.
TEST_F(LabelPrintout, ALabelForTheSheetIsMarkedUsedAndOneIntoAFileIsNot)
{
    Shelf shelf(1, 1);
    ASSERT_EQ(label.run({"label", "--folder", shelf.disk.path(), "--position", "4", "-o", out.filePath("x.pdf")}).exitCode, 0);
    ASSERT_EQ(label.run({"mo", "--folder", shelf.disk.path()}).exitCode, 0);
    EXPECT_FALSE(label.folder.exists("UsedLabels.txt"));
    ASSERT_EQ(label.run({"label", "--folder", shelf.disk.path(), "--position", "3"}).exitCode, 0);
    EXPECT_EQ(label.folder.readFile("UsedLabels.txt"), crLfLines({"Q7-40916\t2\t5\t3"}));
}

// A paper is a printer's: without one, nothing is made rather than an A4 file.
TEST_F(LabelPrintout, APaperAskedForWithoutAPrinterMakesNoFile)
{
    Shelf shelf(1, 1);
    const LabelRun run = label.run({"label", "--folder", shelf.disk.path(), "--position", "0", "--paper", "Letter"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errText(), QStringLiteral("印刷できません。\n用紙 Letter を選べるプリンタがありません。\n"));
    EXPECT_TRUE(QDir(label.folder.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());
}

TEST_F(LabelPrintout, InstalledForTheSystemItUsesTheUsersFolderAsTheWindowProgramDoes)
{
    Shelf shelf(1, 1);
    // The fixture's label is portable, so this test builds its own System layout, whose HOME lies
    // inside the temporary folder.
    LabelProgram installed(LabelProgram::System);
    const LabelRun run = installed.run({"label", "--folder", shelf.disk.path(), "--position", "0"});
    ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
    const QString userFolder = installed.folder.filePath("home/.local/share/miltena-print");
    EXPECT_EQ(QFileInfo(run.outText().trimmed()).absolutePath(), QFileInfo(userFolder).canonicalFilePath());
    EXPECT_TRUE(QFile::exists(userFolder + "/Q7-40916.Mnt")) << "seeded with the supplied sheet";
    EXPECT_TRUE(QDir(installed.folder.filePath("bin")).entryList({"*.pdf"}, QDir::Files).isEmpty());
}

TEST_F(LabelPrintout, FailedPrintoutsSayWhyAndLeaveNoFile)
{
    Shelf shelf(1, 1);
    // A plain file in the place of a folder makes file/m.pdf impossible to create even for root,
    // whom a permission would not stop.
    out.writeFile("file", "x");
    const QString disk = shelf.disk.path();
    const QString longTitle(60, QLatin1Char('W'));
    struct Case {
        QStringList arguments;
        QString message;
        QString leftOut;  // a file that must not exist afterwards
    };
    const Case cases[] = {
        {{"label", "--folder", disk, "--position", "0", "--title", longTitle, "-o", out.filePath("t.pdf")},
         QStringLiteral("タイトルが長すぎます\n"), out.filePath("t.pdf")},
        {{"cd", "--folder", disk, "--title", longTitle, "-o", out.filePath("c.pdf")},
         QStringLiteral("タイトルが長すぎます\n"), out.filePath("c.pdf")},
        {{"mo", "--folder", disk, "-o", out.filePath("file/m.pdf")},
         QStringLiteral("PDF ファイルを保存できません。\n") + out.filePath("file/m.pdf") + "\n",
         out.filePath("file/m.pdf")},
        {{"label", "--folder", disk, "--position", "0", "--printer", "Office"},
         QStringLiteral("印刷できません。\nOffice\n"), QString()},
    };
    for (const Case& c : cases) {
        const LabelRun run = label.run(c.arguments);
        const std::string call = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 1) << call;
        EXPECT_EQ(run.errText(), c.message) << call;
        if (!c.leftOut.isEmpty()) {
            EXPECT_FALSE(QFile::exists(c.leftOut)) << call;
        }
    }
    // QDir::Hidden includes names that start with a dot, so a hidden temporary file left behind
    // fails the test as well.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"file"});
    EXPECT_TRUE(QDir(label.folder.path()).entryList({"*.pdf", ".*"}, QDir::Files).isEmpty());
}

TEST_F(LabelPrintout, NeedsNoDisplayWhateverPlatformTheCallerNames)
{
    Shelf shelf(1, 1);
    // LabelProgram has removed DISPLAY, so a program that obeyed this value could not start; the
    // empty standard error also rules out a warning from Qt.
    label.environment.insert("QT_QPA_PLATFORM", "xcb");
    const QString pdf = out.filePath("x.pdf");
    const LabelRun run = label.run({"label", "--folder", shelf.disk.path(), "--position", "1", "-o", pdf});
    EXPECT_EQ(run.exitCode, 0) << run.errText().toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.errText().toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}

}  // namespace
