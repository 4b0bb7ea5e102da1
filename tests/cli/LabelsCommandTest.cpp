#include "LabelProgram.h"

#include "catalogue/SqliteCatalogue.h"
#include "support/PdfWords.h"

#include <QDate>
#include <QFile>
#include <QPointF>
#include <gtest/gtest.h>

namespace {

constexpr double ToleranceMm = PdfToleranceMm;

// Where the title of the label at a position of the default sheet (2 across, 5 down, margins
// 11 and 18, labels 86 × 55, gaps 2 and 0) lands on the page.
QPointF titleCorner(int position)
{
    return {18 - 1 + (position % 2) * (86 + 2.0), 11 - 2 + (position / 2) * 55.0};
}

DiskRecord diskOf(const QString& label, const QString& title, const QList<CatalogueLine>& lines)
{
    const DiskIdentity identity{label, 0x1A2B3C4D, QStringLiteral("FAT32"), 8'000'000'000, QStringLiteral("F")};
    return {identity, title, QStringLiteral("残 1234MB"), QDateTime(QDate(2026, 12, 20), QTime(10, 30)),
            QStringLiteral("F:"), QStringLiteral("F:\\"), identity.totalBytes, lines};
}

// Three catalogued disks; the third was printed once with its title edited.
struct LabelsCommand : ::testing::Test {
    LabelProgram label;
    TempProgramFolder out;
    QList<int64_t> disks;

    LabelsCommand()
    {
        SqliteCatalogue catalogue(catalogueFile());
        disks << catalogue.recordScan(diskOf("ALPHA", "ALPHA", {{0, "alpha-1"}, {1, "alpha-2"}}));
        disks << catalogue.recordScan(diskOf("BETA", "BETA", {{0, "beta-1"}}));
        disks << catalogue.recordScan(diskOf("GAMMA", "GAMMA", {{0, "gamma-1"}}));
        PrintRecord printed{.printed = QDateTime(QDate(2026, 12, 21), QTime(9, 0)),
                            .sheet = "Q7-40916", .position = 0, .kind = "label", .cells = {}, .usage = "残 1MB"};
        printed.cells << "GAMMA-EDITED" << "gamma-edited-1";
        catalogue.recordPrint(disks[2], printed);
    }

    QString catalogueFile() const { return label.folder.filePath(CatalogueFileName); }
    QStringList ids() const
    {
        QStringList texts;
        for (const int64_t disk : disks)
            texts << QString::number(disk);
        return texts;
    }
    // The pages of every disk printed from the position, into a PDF of that name.
    std::vector<PdfPage> printAll(const QString& position, const QString& name)
    {
        const QString pdf = out.filePath(name);
        const LabelRun run = label.run(QStringList{"labels"} + ids() + QStringList{"--position", position, "-o", pdf});
        EXPECT_EQ(run.exitCode, 0) << run.errText().toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.isEmpty()) << run.errText().toStdString();
        return readPdfWords(pdf);
    }
    QByteArray usedLabels() const
    {
        QFile file(label.folder.filePath("UsedLabels.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

void expectTitleAt(const PdfPage& page, const QString& title, int position)
{
    const PdfWord* word = findWord(page, title);
    ASSERT_NE(word, nullptr) << title.toStdString();
    EXPECT_NEAR(word->xMin, titleCorner(position).x(), ToleranceMm) << title.toStdString();
    EXPECT_NEAR(word->yMin, titleCorner(position).y(), ToleranceMm) << title.toStdString();
}

struct TitlePlace {
    size_t page;
    const char* title;
    int position;
};

void expectTitlesAt(const std::vector<PdfPage>& pages, std::initializer_list<TitlePlace> places)
{
    for (const TitlePlace& place : places) {
        ASSERT_LT(place.page, pages.size());
        expectTitleAt(pages[place.page], QString::fromLatin1(place.title), place.position);
    }
}

// Three disks from position 4: labels 4, 5 and 6 of one page, each list as it was last
// printed, else as scanned; each print kept with its disk and its label marked used.
TEST_F(LabelsCommand, ThreeDisksPrintOnConsecutiveLabelsOfOnePage)
{
    const std::vector<PdfPage> pages = printAll("4", "three.pdf");
    ASSERT_EQ(pages.size(), 1u);
    expectTitlesAt(pages, {{0, "ALPHA", 4}, {0, "BETA", 5}, {0, "GAMMA-EDITED", 6}});
    EXPECT_NE(findWord(pages[0], "alpha-2"), nullptr);
    EXPECT_NE(findWord(pages[0], "gamma-edited-1"), nullptr);
    EXPECT_EQ(findWord(pages[0], "gamma-1"), nullptr) << "the list as last printed, not as scanned";

    SqliteCatalogue catalogue(catalogueFile());
    const int positions[] = {4, 5, 6};
    for (int i = 0; i < 3; ++i) {
        const QList<PrintRecord> prints = catalogue.prints(disks[i]);
        ASSERT_FALSE(prints.isEmpty());
        // Oldest first: the print of this run is the last.
        EXPECT_EQ(prints.back().position, positions[i]);
        EXPECT_EQ(prints.back().kind, "label");
    }
    EXPECT_EQ(catalogue.prints(disks[2]).size(), 2);
    EXPECT_EQ(catalogue.prints(disks[2]).back().cells.value(0), "GAMMA-EDITED");
    EXPECT_TRUE(usedLabels().isEmpty()) << "a file -o names is no sheet in the printer";
}

// Past the sheet's last label the next goes to a new page at label 0; that fresh sheet is
// the one left in the printer, and --next-free goes on from it. With no printer installed
// the printout is the program folder's PDF, whose path is written.
TEST_F(LabelsCommand, PastTheLastLabelANewPageStartsAtTheFirstAndNextFreeGoesOnThere)
{
    label.folder.writeFile("UsedLabels.txt", "Q7-40916\t2\t5\t0 1 2 3 4 5 6 7 8\r\n");
    const LabelRun run = label.run(QStringList{"labels"} + ids() + QStringList{"--next-free"});
    ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
    const QString pdf = run.outText().trimmed();
    EXPECT_TRUE(pdf.startsWith(label.folder.filePath("Print-"))) << pdf.toStdString();
    const std::vector<PdfPage> pages = readPdfWords(pdf);
    ASSERT_EQ(pages.size(), 2u);
    expectTitlesAt(pages, {{0, "ALPHA", 9}, {1, "BETA", 0}, {1, "GAMMA-EDITED", 1}});
    EXPECT_EQ(findWord(pages[0], "BETA"), nullptr);
    EXPECT_EQ(usedLabels(), QByteArray("Q7-40916\t2\t5\t0 1\r\n"));

    const LabelRun more = label.run({"labels", ids()[0], "--next-free"});
    ASSERT_EQ(more.exitCode, 0) << more.errText().toStdString();
    const std::vector<PdfPage> nextPages = readPdfWords(more.outText().trimmed());
    ASSERT_EQ(nextPages.size(), 1u);
    expectTitleAt(nextPages[0], "ALPHA", 2);
}

// Every title too long is named in one message, and nothing is printed or kept.
TEST_F(LabelsCommand, TitlesTooLongAreNamedTogetherAndNothingIsPrinted)
{
    const QString longOne = QString(40, QChar(0x3042));
    const QString longTwo = QString(41, QChar(0x3044));
    {
        SqliteCatalogue catalogue(catalogueFile());
        disks << catalogue.recordScan(diskOf("LONG1", longOne, {{0, "x"}}));
        disks << catalogue.recordScan(diskOf("LONG2", longTwo, {{0, "y"}}));
    }
    const QString pdf = out.filePath("none.pdf");
    const LabelRun run = label.run(QStringList{"labels"} + ids() + QStringList{"--position", "0", "-o", pdf});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errText(), "タイトルが長すぎます\n" + longOne + "\n" + longTwo + "\n");
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(SqliteCatalogue(catalogueFile()).prints(disks[0]).isEmpty());
    EXPECT_TRUE(usedLabels().isEmpty());
}

TEST_F(LabelsCommand, UsageErrorsAndMissingDisksAreRefusedWithTheirReason)
{
    const QString pdf = out.filePath("x.pdf");
    const QString first = ids()[0];
    const struct {
        QStringList arguments;
        int exitCode;
        const char* reason;
    } cases[] = {
        {{"labels", "--position", "0"}, 2, "labels needs disk numbers, as catalogue list shows"},
        {{"labels", first}, 2, "labels needs --position N or --next-free"},
        {{"labels", first, "--position", "0", "--next-free"}, 2, "give --position N or --next-free, not both"},
        {{"labels", first, "x7", "--position", "0"}, 2, "labels takes disk numbers, as catalogue list shows, not x7"},
        {{"labels", first, "--folder", "/tmp", "--position", "0"}, 2, "labels does not take --folder"},
        {{"labels", first, "--position", "10", "-o", pdf}, 2, "position 10 is not on the sheet Q7-40916"},
        {{"labels", first, "999", "--position", "0", "-o", pdf}, 1,
         "miltena-label: the catalogue has no disk 999 (catalogue list shows the disks)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const LabelRun run = label.run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.errText().contains(QString::fromUtf8(c.reason))) << run.errText().toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
    EXPECT_TRUE(SqliteCatalogue(catalogueFile()).prints(disks[0]).isEmpty());
}

}  // namespace
