#include "catalogue/SqliteCatalogue.h"
#include "catalogue/window/frmDiskSearch.h"
#include "mainwin/Form1.h"
#include "mainwin/tk/TextBox.h"
#include "print/frmLabelPos.h"

#include "support/ProgramRun.h"
#include "windows/AppWindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// F: as a real folder holding DATA/OLD and 音楽.
struct CatalogueJourneys : ::testing::Test {
    ProgramRun run;
    TempProgramFolder disk;

    void SetUp() override
    {
        disk.makeFolder("DATA/OLD");
        disk.makeFolder("音楽");
        run.pinRemovableDisk(disk.path());
        ASSERT_TRUE(run.start());
    }

    frmDiskSearch& openSearch()
    {
        ProgramRun::focus(run.form().Text1(1).widget());
        ProgramRun::press(Qt::Key_F, Qt::ControlModifier);
        return windowsOf(run.app()).diskSearch();
    }

    static QStringList column(frmDiskSearch& search, int col)
    {
        QStringList texts;
        for (int i = 0; i < search.results().topLevelItemCount(); ++i)
            texts << search.results().topLevelItem(i)->text(col);
        return texts;
    }
};

// The usual way: scan, type the title, F9, print. The title typed is what finds the disk
// afterwards, and its list comes back as it was printed, edits and all.
TEST_F(CatalogueJourneys, TheTitleTypedBeforePrintingFindsTheDiskAndItsListComesBackAsPrinted)
{
    run.pickDrive("f:");
    ProgramRun::type("音楽CD");
    const QString title = run.form().Text1(0).Text();
    ASSERT_TRUE(title.startsWith(QStringLiteral("音楽CD (残 "))) << title.toStdString();
    ProgramRun::focus(run.form().Text1(2).widget());
    ProgramRun::typeOver(QStringLiteral("   古いもの"));
    const QStringList printed = run.cellTexts(0, 174);
    ProgramRun::press(Qt::Key_F9);
    run.clickSquare(0);
    ProgramRun::focus(run.form().Text1(0).widget());
    ProgramRun::typeOver(QStringLiteral("別のタイトル"));

    frmDiskSearch& search = openSearch();
    ASSERT_TRUE(search.isLoaded());
    EXPECT_EQ(column(search, 0), QStringList({title}));
    ProgramRun::type(QStringLiteral("音楽ｃｄ"));
    EXPECT_EQ(column(search, 0), QStringList({title}));
    ProgramRun::press(Qt::Key_Return);
    EXPECT_TRUE(search.diskTitle().text().contains(QStringLiteral("に印刷したリスト"))) << search.diskTitle().text().toStdString();
    EXPECT_EQ(search.diskLines().item(1)->text(), QStringLiteral("   古いもの"));
    ProgramRun::click(&search.cmdLoad());
    EXPECT_FALSE(search.isLoaded());
    EXPECT_EQ(run.cellTexts(0, 174), printed);
}

// A disk never printed comes back as scanned, and the window says so.
TEST_F(CatalogueJourneys, ADiskNeverPrintedComesBackAsScanned)
{
    run.pickDrive("f:");
    const QStringList scanned = run.cellTexts(0, 174);
    ProgramRun::focus(run.form().Text1(2).widget());
    ProgramRun::typeOver(QStringLiteral("edited"));
    frmDiskSearch& search = openSearch();
    ProgramRun::type(QStringLiteral("old"));
    ProgramRun::press(Qt::Key_Return);
    EXPECT_TRUE(search.diskTitle().text().contains(QStringLiteral("に読込んだリスト")));
    ProgramRun::click(&search.cmdLoad());
    EXPECT_EQ(run.cellTexts(0, 174), scanned);
}

// The disk is removed from the catalogue by another program while the window shows its
// list: the print is kept all the same, the entry made again, and nothing is said.
TEST_F(CatalogueJourneys, APrintOfADiskRemovedMeanwhileIsKept)
{
    run.pickDrive("f:");
    run.app().finishCatalogueWrites();
    {
        SqliteCatalogue other(run.app().programFile(CatalogueFileName));
        ASSERT_EQ(other.disks().size(), 1);
        ASSERT_TRUE(other.removeDisk(other.disks().at(0).id));
    }
    ProgramRun::type("音楽CD");
    ProgramRun::press(Qt::Key_F9);
    run.clickSquare(0);
    QList<DiskSummary> disks;
    int prints = 0;
    ASSERT_TRUE(run.app().useCatalogue([&](DiskCatalogue& catalogue) {
        disks = catalogue.disks();
        prints = disks.isEmpty() ? 0 : int(catalogue.prints(disks[0].id).size());
    }));
    EXPECT_TRUE(run.messageTexts().isEmpty()) << run.messageTexts().join('|').toStdString();
    ASSERT_EQ(disks.size(), 1);
    EXPECT_EQ(disks[0].lineCount, 3);
    EXPECT_TRUE(disks[0].title.startsWith(QStringLiteral("音楽CD (残 ")));
    EXPECT_EQ(prints, 1);
}

}  // namespace
