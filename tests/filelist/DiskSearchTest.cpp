#include "FileListFixture.h"

#include "catalogue/SqliteCatalogue.h"
#include "search/frmDiskSearch.h"
#include "support/StoredListDamage.h"
#include "support/DrivePaths.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using Fake = FakeVolumeServices;

// Lets the windows closed later go and queued events arrive.
void settle()
{
    QCoreApplication::processEvents();
    // processEvents leaves deletions requested with deleteLater at the current event loop level
    // pending, so they are sent here by their type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Two sticks scanned: 営業 (DATA, WORK) and 写真 (DATA, WORK with "2024年夏", "Kyoto").
class DiskSearch : public ::testing::Test {
protected:
    DiskSearch()
    {
        f.addDataWorkRoot();
        scanStick(QStringLiteral("SALES"), 1, "営業");
        // WORK gets its two folders only after the first scan, so "2024年夏" and "Kyoto" belong to
        // the second disk alone, while DATA and OLD are on both.
        f.fake.addFolder(onF({"WORK"}), {Fake::folderEntry("2024年夏"), Fake::folderEntry("Kyoto")});
        scanStick(QStringLiteral("PHOTO"), 2, "写真");
        // Read while the second disk is still on the main window; a later load from the catalogue
        // is compared with these texts.
        photoCells = f.cells(174);
        photoTitle = f.cell(0);
    }

    void scanStick(const QString& label, int32_t serial, const char* title)
    {
        // The same drive letter gets another label and serial number on each call, as if a
        // different stick had been put in.
        f.fake.volumes[QStringLiteral("f:\\")] = {1, label, serial, 255, 0, QStringLiteral("FAT32")};
        // The title file does not hold UTF-8, so its bytes are spelled out. A title other than 営業
        // gets the bytes for 写真.
        f.setTitleFile(QByteArray(title) == "営業" ? QByteArray("\x89\x63\x8b\xc6 (\x8e\x63 1MB 00.1.1)")
                                                    : QByteArray("\x8e\xca\x90\x5e (\x8e\x63 1MB 00.1.1)"));
        f.scan();
    }

    frmDiskSearch& openWithCtrlF()
    {
        QTest::keyClick(f.form().Text1(1).widget(), Qt::Key_F, Qt::ControlModifier);
        settle();
        return f.app.diskSearch();
    }

    QStringList column(frmDiskSearch& search, int col)
    {
        QStringList texts;
        for (int i = 0; i < search.results().topLevelItemCount(); ++i)
            texts << search.results().topLevelItem(i)->text(col);
        return texts;
    }

    FileListFixture f;
    QStringList photoCells;
    QString photoTitle;
};

TEST_F(DiskSearch, CtrlFOpensItAndAnEmptySearchListsEveryDisk)
{
    frmDiskSearch& search = openWithCtrlF();
    ASSERT_TRUE(search.isLoaded());
    EXPECT_EQ(search.window()->windowTitle(), QStringLiteral("ディスク検索"));
    EXPECT_EQ(column(search, 0).size(), 2);
    EXPECT_TRUE(search.sizeLabel().text().contains("KB"));
}

// The cases cover full-width digits for half-width ones, a match inside a name, and either case.
// "old" is on both disks and gives two rows; a match on the title itself gives a row with an empty
// line and an empty parent.
TEST_F(DiskSearch, ResultsFollowTheTypedTextInAnyWidthAndCase)
{
    const struct {
        const char* typed;
        QStringList lines;
        QStringList parents;
    } cases[] = {
        {"２０２４年", {"2024年夏"}, {"WORK"}},
        {"年夏", {"2024年夏"}, {"WORK"}},
        {"KYOTO", {"Kyoto"}, {"WORK"}},
        {"ｋｙ", {"Kyoto"}, {"WORK"}},
        {"old", {"OLD", "OLD"}, {"DATA", "DATA"}},
        {"写真", {""}, {""}},  // the title itself
    };
    frmDiskSearch& search = openWithCtrlF();
    for (const auto& c : cases) {
        search.searchField().clear();
        // Typed one character at a time, as an input method commits them.
        for (const QChar ch : QString::fromUtf8(c.typed))
            search.searchField().insert(QString(ch));
        EXPECT_EQ(column(search, 2), c.lines) << c.typed;
        EXPECT_EQ(column(search, 3), c.parents) << c.typed;
        // In this table a single row can only come from the second disk, so its title is known;
        // the two rows for "old" come from different disks.
        if (c.lines.size() == 1) {
            EXPECT_EQ(column(search, 0), QStringList({photoTitle})) << c.typed;
        }
    }
}

TEST_F(DiskSearch, EnterShowsTheDiskAndItsListGoesBackOnTheMainWindow)
{
    frmDiskSearch& search = openWithCtrlF();
    QTest::keyClicks(&search.searchField(), QStringLiteral("2024"));
    QTest::keyClick(&search.searchField(), Qt::Key_Return);
    QStringList shown;
    for (int i = 0; i < search.diskLines().count(); ++i)
        shown << search.diskLines().item(i)->text();
    // Enter shows the whole disk of the match, not only the matching line; folders below a root
    // entry keep their three leading blanks.
    EXPECT_EQ(shown, QStringList({"DATA", "   OLD", "WORK", "   2024年夏", "   Kyoto"}));

    // Another disk on the window first, so the cells must come back from the catalogue.
    f.scan();
    f.form().Text1(0).setText("edited");
    search.cmdLoad().click();
    settle();
    EXPECT_FALSE(search.isLoaded());
    EXPECT_EQ(f.cell(0), photoTitle);
    EXPECT_EQ(f.cells(174), photoCells);
    EXPECT_TRUE(f.app.listWithoutDisk);
}

// A disk whose stored list can no longer be read is said to be damaged: it is neither shown
// as a disk without lines nor put on the main window in place of the list there.
TEST_F(DiskSearch, ADiskWhoseStoredListCannotBeReadIsSaidToBeDamagedAndNotLoaded)
{
    f.app.finishCatalogueWrites();
    const QString file = f.app.programFile(CatalogueFileName);
    overwriteStoredList(file, diskLabelled(file, QStringLiteral("PHOTO")), QByteArray("\x01\x02", 2));
    frmDiskSearch& search = openWithCtrlF();
    search.searchField().insert(photoTitle.left(2));
    QTest::keyClick(&search.searchField(), Qt::Key_Return);
    ASSERT_FALSE(f.promptTexts().isEmpty());
    EXPECT_EQ(f.promptTexts().back(), QStringLiteral("目録の「%1」の一覧は壊れていて読めません。").arg(photoTitle));
    EXPECT_EQ(search.diskLines().count(), 0);
    search.cmdLoad().click();
    settle();
    EXPECT_TRUE(search.isLoaded());
    EXPECT_EQ(f.cells(174), photoCells) << "the list on the main window stays";
}

TEST_F(DiskSearch, DeletingAsksFirstAndADeletedDiskIsFoundNoMore)
{
    // No must come first: the disk survives that pass, so the second pass can find "Kyoto" again
    // and delete it.
    for (const int answer : {mb::No, mb::Yes}) {
        frmDiskSearch& search = openWithCtrlF();
        QTest::keyClicks(&search.searchField(), QStringLiteral("Kyoto"));
        QTest::keyClick(&search.searchField(), Qt::Key_Return);
        // The scripted answer has to be queued before the click, because the prompt is answered
        // while the click is being handled.
        f.boxes.answers.push_back(answer);
        search.cmdDelete().click();
        EXPECT_TRUE(f.promptTexts().back().contains(photoTitle));
        EXPECT_EQ(column(search, 2).size(), answer == mb::Yes ? 0 : 1);
        search.searchField().clear();
        // With the field empty each remaining disk has one row: 2 after No, 1 after Yes.
        EXPECT_EQ(column(search, 0).size(), answer == mb::Yes ? 1 : 2);
        search.Unload();
        settle();
    }
}

}  // namespace
