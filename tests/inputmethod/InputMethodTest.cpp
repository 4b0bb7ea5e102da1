#include "catalogue/window/frmDiskSearch.h"
#include "filelist/FileListFixture.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/PictureBox.h"
#include "mainwin/tk/TextBox.h"
#include "sheets/frmInpStr.h"
#include "sheets/frmPaper.h"
#include "print/frmLabelPos.h"
#include "support/DrivePaths.h"
#include "support/RecordingSurface.h"
#include "text/Cp932.h"
#include "windows/AppWindows.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

// These tests run in the session tools/input-method-session.sh makes: a private X server
// with ibus and mozc, which starts in hiragana mode. Keys are typed on the X server's keyboard,
// so they pass through the input method exactly as a user's do.
namespace {

const QStringList kShashin{"s", "h", "a", "s", "h", "i", "n", "space"};  // しゃしん, converted
const QString kPhoto = QStringLiteral("写真");
constexpr int kInputMethodMilliseconds = 15000;

void typeOnKeyboard(const QStringList& keys)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), QStringList{"key", "--delay", "40"} + keys);
    ASSERT_TRUE(QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 30000));
    ASSERT_EQ(xdotool.exitCode(), 0);
}

// Gives the control the X server's keyboard focus, as a click into it would.
void focusOn(QWidget* control)
{
    control->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == control->window(); }));
    control->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == control; }));
}

bool textBecomes(const std::function<QString()>& text, const QString& wanted)
{
    return QTest::qWaitFor([&] { return text() == wanted; }, kInputMethodMilliseconds);
}

// Lets what the input method sends after its commit arrive, so a Return it passed on would
// have acted by now.
void settle()
{
    QTest::qWait(300);
}

struct InputMethod : ::testing::Test {
    FileListFixture f;
};

TEST_F(InputMethod, TheTitleAndAListCellComposeAndTheCommittingReturnStaysInTheCell)
{
    for (const int cell : {0, 1}) {
        tk::TextBox& box = f.form().Text1(cell);
        focusOn(box.widget());
        typeOnKeyboard(kShashin + QStringList{"Return"});
        EXPECT_TRUE(textBecomes([&] { return box.Text(); }, kPhoto)) << cell << ": " << box.Text().toStdString();
        settle();
        EXPECT_TRUE(box.hasFocus()) << "the committing Return acted as the cell's Enter in cell " << cell;
        // With nothing composed, Return is the cell's Enter again.
        typeOnKeyboard({"Return"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.form().Text1(cell + 1).hasFocus(); })) << cell;
    }
}

TEST_F(InputMethod, TheCatalogueSearchComposesAndTheCommittingReturnOpensNoResult)
{
    f.addDataWorkRoot();
    f.fake.volumes[QStringLiteral("f:\\")] = {1, QStringLiteral("PHOTO"), 2, 255, 0, QStringLiteral("FAT32")};
    f.setTitleFile("\x8e\xca\x90\x5e (\x8e\x63 1MB 00.1.1)");
    f.scan();
    frmDiskSearch& search = windowsOf(f.app).diskSearch();
    search.Show();
    focusOn(&search.searchField());
    typeOnKeyboard(kShashin + QStringList{"Return"});
    EXPECT_TRUE(textBecomes([&] { return search.searchField().text(); }, kPhoto));
    settle();
    ASSERT_EQ(search.results().topLevelItemCount(), 1);
    EXPECT_EQ(search.diskLines().count(), 0) << "the committing Return opened the first result";
    typeOnKeyboard({"Return"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return search.diskLines().count() > 0; }));
}

TEST_F(InputMethod, TheNameDialogComposesTypesOverAndSavesOnlyOnTheNextReturn)
{
    frmInpStr& dialog = windowsOf(f.app).inpStr();
    dialog.Show();
    focusOn(dialog.txtInput().widget());
    ASSERT_EQ(dialog.txtInput().Text(), QStringLiteral("Q7-40916"));
    typeOnKeyboard(kShashin + QStringList{"Return"});
    EXPECT_TRUE(textBecomes([&] { return dialog.txtInput().Text(); }, QStringLiteral("写真-40916")))
        << dialog.txtInput().Text().toStdString();
    settle();
    EXPECT_TRUE(dialog.isLoaded()) << "the committing Return saved the sheet";
    const QString saved = f.app.programFile(QStringLiteral("写真-40916.Mnt"));
    EXPECT_FALSE(QFile::exists(saved));
    typeOnKeyboard({"Return"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(saved); }));
    EXPECT_FALSE(dialog.isLoaded());
}

// Neither the Return that commits the name nor the one that saves it prints on the position
// dialog the name dialog opens afresh; its squares, where nothing composes, take the arrows
// and Enter as keys while the input method is in hiragana mode.
TEST_F(InputMethod, TheNameDialogsReturnsPrintNothingOnThePositionDialogItOpens)
{
    RecordingSurface recording;
    f.app.surface = &recording;
    f.app.mntPara = MntPara{.TopMargin = 11, .LeftMargin = 18, .LblHeight = 55, .LblWidth = 86,
                            .GapX = 2, .GapY = 0, .NumCol = 2, .NumRow = 5};
    frmInpStr& dialog = windowsOf(f.app).inpStr();
    dialog.Show();
    focusOn(dialog.txtInput().widget());
    typeOnKeyboard(kShashin + QStringList{"Return"});
    ASSERT_TRUE(textBecomes([&] { return dialog.txtInput().Text(); }, QStringLiteral("写真-40916")));
    settle();
    typeOnKeyboard({"Return"});
    frmLabelPos& positions = windowsOf(f.app).labelPos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return positions.isLoaded() && positions.picSquares().hasFocus(); }));
    settle();
    EXPECT_EQ(recording.documentsOpened(), 0) << "a Return of the name dialog printed a label";
    typeOnKeyboard({"Right", "Return"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return recording.documentsOpened() == 1; }));
    EXPECT_EQ(f.app.run.PrnPos, 1);
}

TEST_F(InputMethod, DigitsTypedInHiraganaModeAreTheNumberTheSheetFileHolds)
{
    frmPaper& paper = windowsOf(f.app).paper();
    paper.Show();
    tk::TextBox& top = paper.txtInput(0);
    focusOn(top.widget());
    top.setText(QStringLiteral("0"));
    // The supplied sheet's top margin is 11, so 12 is a change.
    typeOnKeyboard({"1", "2", "Return"});
    EXPECT_TRUE(textBecomes([&] { return top.Text(); }, QStringLiteral("１２"))) << top.Text().toStdString();
    settle();
    EXPECT_TRUE(top.hasFocus()) << "the committing Return moved to the next field";

    // F10 takes the value and asks to save; Yes opens the name dialog, which saves it.
    typeOnKeyboard({"F10"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowsOf(f.app).inpStr().isLoaded(); }));
    EXPECT_EQ(f.app.mntPara.TopMargin, 12.0f);
    windowsOf(f.app).inpStr().txtInput().setText(QStringLiteral("IM"));
    QTest::mouseClick(windowsOf(f.app).inpStr().cmdCommit().widget(), Qt::LeftButton);
    QFile sheet(f.app.programFile(QStringLiteral("IM.Mnt")));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sheet.readAll().startsWith(encodeCp932(QStringLiteral("上余白=12\r\n"))));
}

TEST_F(InputMethod, JapaneseTypedIntoANumberFieldIsRefusedAsOtherNonNumbersAre)
{
    frmPaper& paper = windowsOf(f.app).paper();
    paper.Show();
    focusOn(paper.txtInput(0).widget());
    paper.txtInput(0).setText(QString());
    const int questions = int(f.boxes.prompts.size());
    const int beeps = f.ui.beepCount();
    typeOnKeyboard(kShashin + QStringList{"Return", "1", "1", "Return"});
    EXPECT_TRUE(textBecomes([&] { return paper.txtInput(0).Text(); }, QStringLiteral("写真１１")))
        << paper.txtInput(0).Text().toStdString();
    typeOnKeyboard({"F10"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.ui.beepCount() == beeps + 1; }));
    EXPECT_EQ(f.app.mntPara.TopMargin, 11.0f);
    EXPECT_EQ(int(f.boxes.prompts.size()), questions) << "no question, so nothing to save";
}

}  // namespace
