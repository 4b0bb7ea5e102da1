#include "filelist/FileListFixture.h"

#include "catalogue/SqliteCatalogue.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/Label.h"
#include "mainwin/tk/Shape.h"
#include "print/frmLabelPos.h"
#include "support/RecordingSurface.h"
#include "catalogue/window/frmDiskSearch.h"
#include "support/StoredListDamage.h"
#include "support/DrivePaths.h"
#include "windows/AppWindows.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Two sticks scanned: 営業 (DATA, WORK) and 写真 (DATA, WORK with "2024年夏", "Kyoto").
class DiskSearch : public ::testing::Test {
protected:
    DiskSearch()
    {
        f.addDataWorkRoot();
        scanStick(QStringLiteral("SALES"), 1, "営業");
        f.fake.addFolder(onF({"WORK"}), {Fake::folderEntry("2024年夏"), Fake::folderEntry("Kyoto")});
        scanStick(QStringLiteral("PHOTO"), 2, "写真");
        photoCells = f.cells(174);
        photoTitle = f.cell(0);
    }

    void scanStick(const QString& label, int32_t serial, const char* title)
    {
        f.fake.volumes[QStringLiteral("f:\\")] = {1, label, serial, 255, 0, QStringLiteral("FAT32")};
        f.setTitleFile(QByteArray(title) == "営業" ? QByteArray("\x89\x63\x8b\xc6 (\x8e\x63 1MB 00.1.1)")
                                                    : QByteArray("\x8e\xca\x90\x5e (\x8e\x63 1MB 00.1.1)"));
        f.scan();
    }

    frmDiskSearch& openWithCtrlF()
    {
        QTest::keyClick(f.form().Text1(1).widget(), Qt::Key_F, Qt::ControlModifier);
        // Qt takes the simulated Ctrl as still held, which would make the results' next
        // selection a Ctrl click; the key's release says it is not.
        QTest::keyRelease(f.form().Text1(1).widget(), Qt::Key_Control, Qt::NoModifier);
        settle();
        return windowsOf(f.app).diskSearch();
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
    for (const int answer : {mb::No, mb::Yes}) {
        frmDiskSearch& search = openWithCtrlF();
        QTest::keyClicks(&search.searchField(), QStringLiteral("Kyoto"));
        QTest::keyClick(&search.searchField(), Qt::Key_Return);
        f.boxes.answers.push_back(answer);
        search.cmdDelete().click();
        EXPECT_TRUE(f.promptTexts().back().contains(photoTitle));
        EXPECT_EQ(column(search, 2).size(), answer == mb::Yes ? 0 : 1);
        search.searchField().clear();
        EXPECT_EQ(column(search, 0).size(), answer == mb::Yes ? 1 : 2);
        search.Unload();
        settle();
    }
}

}  // namespace

namespace {

QString headerText(frmDiskSearch& search, int column)
{
    return search.results().headerItem()->text(column);
}

void clickHeader(frmDiskSearch& search, int column)
{
    QHeaderView* header = search.results().header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
}

// The buttons and Delete act on the row selected, with no Enter first; Esc closes.
TEST_F(DiskSearch, TheButtonsAndDeleteActOnTheSelectedRowAndEscCloses)
{
    frmDiskSearch& search = openWithCtrlF();
    // The disks stand as scanned: 営業 first.
    ASSERT_EQ(column(search, frmDiskSearch::TitleColumn).at(1), photoTitle);
    const QString salesTitle = column(search, 0).at(0);
    search.results().setCurrentItem(search.results().topLevelItem(0));
    f.boxes.answers.push_back(mb::No);
    search.results().setFocus();
    QTest::keyClick(&search.results(), Qt::Key_Delete);
    EXPECT_EQ(f.promptTexts().back(), QStringLiteral("「%1」を目録から削除しますか?").arg(salesTitle));

    search.results().setCurrentItem(search.results().topLevelItem(1));
    f.scan();
    search.cmdLoad().click();
    settle();
    EXPECT_FALSE(search.isLoaded());
    EXPECT_EQ(f.cells(174), photoCells);

    frmDiskSearch& again = openWithCtrlF();
    QTest::keyClick(&again.searchField(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(again.isLoaded());
}

TEST_F(DiskSearch, ColumnsTellDriveLabelLinesAndLastPrintAndSortByTheirHeader)
{
    frmDiskSearch& search = openWithCtrlF();
    const QStringList headers = {"ディスク", "読込日", "一致した行", "親フォルダ", "ドライブ", "ラベル", "行数", "最終印刷"};
    for (int col = 0; col < headers.size(); ++col)
        EXPECT_EQ(headerText(search, col), headers[col]);
    EXPECT_EQ(column(search, frmDiskSearch::DriveColumn), QStringList({"f:", "f:"}));
    EXPECT_EQ(column(search, frmDiskSearch::LabelColumn), QStringList({"SALES", "PHOTO"}));
    EXPECT_EQ(column(search, frmDiskSearch::LinesColumn), QStringList({"3", "5"}));
    EXPECT_EQ(column(search, frmDiskSearch::PrintedColumn), QStringList({"", ""}));
    EXPECT_EQ(search.countLabel().text(), QStringLiteral("ディスク 2 枚"));
    clickHeader(search, frmDiskSearch::LabelColumn);
    EXPECT_EQ(column(search, frmDiskSearch::LabelColumn), QStringList({"PHOTO", "SALES"}));
    clickHeader(search, frmDiskSearch::LinesColumn);
    EXPECT_EQ(column(search, frmDiskSearch::LinesColumn), QStringList({"3", "5"}));
    clickHeader(search, frmDiskSearch::LinesColumn);
    EXPECT_EQ(column(search, frmDiskSearch::LinesColumn), QStringList({"5", "3"}));
    // The dates are shown whole, never cut short.
    const QFontMetrics metrics(search.results().font());
    EXPECT_GE(search.results().columnWidth(frmDiskSearch::ScannedColumn),
              metrics.horizontalAdvance(column(search, frmDiskSearch::ScannedColumn).at(0)));

    search.searchField().insert(QStringLiteral("o"));
    EXPECT_EQ(search.countLabel().text(), QStringLiteral("ディスク 2 枚  一致 %1 件").arg(column(search, 0).size()));
}

// Deleting leaves the catalogue's room to be given back when the window closes.
TEST_F(DiskSearch, ClosingAfterADeletionMakesTheCatalogueSmaller)
{
    frmDiskSearch& search = openWithCtrlF();
    f.app.finishCatalogueWrites();
    const int64_t before = QFileInfo(f.app.programFile(CatalogueFileName)).size()
                           + QFileInfo(f.app.programFile(CatalogueFileName) + "-wal").size();
    search.results().setCurrentItem(search.results().topLevelItem(0));
    f.boxes.answers.push_back(mb::Yes);
    search.cmdDelete().click();
    QTest::keyClick(&search.searchField(), Qt::Key_Escape);
    f.app.finishCatalogueWrites();
    const int64_t after = QFileInfo(f.app.programFile(CatalogueFileName)).size()
                          + QFileInfo(f.app.programFile(CatalogueFileName) + "-wal").size();
    EXPECT_LT(after, before);
}

}  // namespace

namespace {

void clickRow(frmDiskSearch& search, int row, Qt::KeyboardModifiers modifiers = {})
{
    QTreeWidget& results = search.results();
    const QRect rect = results.visualItemRect(results.topLevelItem(row));
    QTest::mouseClick(results.viewport(), Qt::LeftButton, modifiers, rect.center());
}

// Ctrl and Shift clicks and Ctrl+A select several disks; the disks come in the order the
// results stand, each once however many of its lines matched.
TEST_F(DiskSearch, CtrlAndShiftClicksAndCtrlASelectSeveralDisksInTheOrderShown)
{
    frmDiskSearch& search = openWithCtrlF();
    search.results().setFocus();
    std::vector<int64_t> ids;
    for (int row = 0; row < 2; ++row)
        ids.push_back(search.results().topLevelItem(row)->data(0, Qt::UserRole).toLongLong());
    clickRow(search, 0);
    EXPECT_EQ(search.selectedDisks(), QList<int64_t>({ids[0]}));
    clickRow(search, 1, Qt::ControlModifier);
    EXPECT_EQ(search.selectedDisks(), QList<int64_t>({ids[0], ids[1]}));
    clickRow(search, 1);
    EXPECT_EQ(search.selectedDisks(), QList<int64_t>({ids[1]}));
    clickRow(search, 0, Qt::ShiftModifier);
    EXPECT_EQ(search.selectedDisks(), QList<int64_t>({ids[0], ids[1]}));
    clickRow(search, 0);
    QTest::keyClick(&search.results(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(search.selectedDisks(), QList<int64_t>({ids[0], ids[1]}));

    // "o" matches OLD on both disks and more: still two disks.
    search.searchField().insert(QStringLiteral("o"));
    ASSERT_GT(search.results().topLevelItemCount(), 2);
    search.results().selectAll();
    EXPECT_EQ(search.selectedDisks().size(), 2);
}

// 削除 and Delete ask once for all the disks selected, and remove them all.
TEST_F(DiskSearch, DeletingSeveralDisksAsksOnceForAllOfThem)
{
    frmDiskSearch& search = openWithCtrlF();
    search.results().setFocus();
    search.results().selectAll();
    f.boxes.answers.push_back(mb::No);
    QTest::keyClick(&search.results(), Qt::Key_Delete);
    ASSERT_EQ(f.promptTexts().size(), 1);
    EXPECT_EQ(f.promptTexts().back(), QStringLiteral("選択した 2 枚のディスクを目録から削除しますか?"));
    EXPECT_EQ(column(search, 0).size(), 2);
    f.boxes.answers.push_back(mb::Yes);
    search.cmdDelete().click();
    EXPECT_EQ(f.promptTexts().size(), 2);
    EXPECT_EQ(column(search, 0).size(), 0);
    EXPECT_EQ(search.countLabel().text(), QStringLiteral("ディスク 0 枚"));
}

// "まとめて印刷" opens the position dialog for the selected disks, the first free label
// framed; a click on a square prints their lists, as "リストに読込" would load them, on that
// label and the next, in one document; each print is kept with its disk and its label marked
// used, and the main window's list stays.
TEST_F(DiskSearch, PrintingTogetherPutsTheSelectedDisksOnConsecutiveLabelsFromTheClickedOne)
{
    RecordingSurface printer;
    f.app.surface = &printer;
    f.form().Text1(0).setText(QStringLiteral("on the window"));
    QFile used(f.app.programFile("UsedLabels.txt"));
    ASSERT_TRUE(used.open(QIODevice::WriteOnly));
    used.write("Q7-40916\t2\t5\t0 1 2\r\n");
    used.close();
    frmDiskSearch& search = openWithCtrlF();
    search.results().selectAll();
    const QList<int64_t> disks = search.selectedDisks();
    const QStringList titles = column(search, frmDiskSearch::TitleColumn);
    EXPECT_EQ(column(search, frmDiskSearch::PrintedColumn), QStringList(2, QString()));
    search.cmdBatch().click();
    settle();
    frmLabelPos& dialog = windowsOf(f.app).labelPos();
    ASSERT_TRUE(dialog.isLoaded());
    EXPECT_EQ(dialog.lists(), disks);
    EXPECT_TRUE(dialog.lblLists().Visible());
    EXPECT_EQ(dialog.lblLists().Caption(), QStringLiteral("2 枚のディスクを続けて印刷します"));
    EXPECT_FALSE(dialog.cmdCase().widget()->isEnabled());
    EXPECT_EQ(dialog.framedSquare(), 3);

    const tk::Shape& square = dialog.Shp1()[4];
    QTest::mousePress(dialog.window(), Qt::LeftButton, {},
                      QPoint(int((square.Left() + 100) / 15), int((square.Top() + 100) / 15)));
    settle();
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(printer.documentsOpened(), 1);
    const QPointF corners[] = {{18 - 1, 11 - 2 + 2 * 55}, {18 - 1 + 86 + 2, 11 - 2 + 2 * 55}};
    for (int i = 0; i < 2; ++i) {
        const SurfaceCall* title = printer.findText(titles[i]);
        ASSERT_NE(title, nullptr) << titles[i].toStdString();
        EXPECT_FLOAT_EQ(float(title->x), float(corners[i].x()));
        EXPECT_FLOAT_EQ(float(title->y), float(corners[i].y()));
    }
    EXPECT_EQ(f.cell(0), QStringLiteral("on the window"));
    EXPECT_TRUE(dialog.lists().isEmpty());

    QList<QList<PrintRecord>> prints;
    f.app.useCatalogue([&](DiskCatalogue& catalogue) {
        for (const int64_t disk : disks)
            prints.append(catalogue.prints(disk));
    });
    ASSERT_EQ(prints.size(), 2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(prints[i].size(), 1) << i;
        EXPECT_EQ(prints[i][0].position, 4 + i);
        EXPECT_EQ(prints[i][0].cells.value(0), titles[i]);
    }
    ASSERT_TRUE(used.open(QIODevice::ReadOnly));
    EXPECT_EQ(used.readAll(), QByteArray("Q7-40916\t2\t5\t0 1 2 4 5\r\n"));
    for (const QString& printed : column(search, frmDiskSearch::PrintedColumn))
        EXPECT_FALSE(printed.isEmpty()) << "the rows tell the print at once";

    // Enter on the frame, at the first free label now, prints them from there.
    search.cmdBatch().click();
    settle();
    ASSERT_TRUE(dialog.isLoaded());
    EXPECT_EQ(dialog.framedSquare(), 3);
    ProgramFixture::activate(dialog.window());
    ProgramFixture::press(Qt::Key_Return);
    settle();
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(printer.documentsOpened(), 2);
    std::vector<SurfaceCall> secondTitles;
    for (const SurfaceCall& text : printer.texts()) {
        if (text.document == 1 && text.text == titles[0])
            secondTitles.push_back(text);
    }
    ASSERT_FALSE(secondTitles.empty());
    EXPECT_FLOAT_EQ(float(secondTitles.front().x), 18 - 1 + 86 + 2) << "label 3, the right one of the second row";
    EXPECT_FLOAT_EQ(float(secondTitles.front().y), 11 - 2 + 55);

    // F9 afterwards prints the main window's list again, with the case buttons.
    windowsOf(f.app).labelPos().showForMainList();
    EXPECT_TRUE(dialog.lists().isEmpty());
    EXPECT_TRUE(dialog.cmdCase().widget()->isEnabled());
    EXPECT_FALSE(dialog.lblLists().Visible());
}

}  // namespace
