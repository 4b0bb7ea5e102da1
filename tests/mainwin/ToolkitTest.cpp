#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/ComboBox.h"
#include "mainwin/tk/DriveListBox.h"
#include "mainwin/tk/Form.h"
#include "mainwin/tk/KeyCodes.h"
#include "mainwin/tk/TextBox.h"
#include "mainwin/tk/Ui.h"
#include "support/ScriptedMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A small window that logs what its handlers see.
class ProbeForm : public tk::Form {
public:
    explicit ProbeForm(tk::Ui& ui) : tk::Form(ui, QStringLiteral("probe"), 4500, 3000) {}

    // These are null until createControls has run, so a test shows or loads the form before using
    // them.
    tk::TextBox* box = nullptr;
    tk::TextBox* typeoverBox = nullptr;
    tk::CommandButton* button = nullptr;
    std::vector<int> formKeys;
    std::vector<int> boxKeys;
    int loads = 0;
    bool swallowF5 = false;

protected:
    void createControls(QWidget* window) override
    {
        box = new tk::TextBox(*this, window);
        box->Move(150, 150, 1500, 270);
        box->KeyDown = [this](int& code, int) { boxKeys.push_back(code); };
        typeoverBox = new tk::TextBox(*this, window);
        typeoverBox->Move(150, 600, 1500, 270);
        typeoverBox->KeyPress = [this](int& ascii) { typeoverBox->applyTypeover(ascii); };
        button = new tk::CommandButton(*this, window, QStringLiteral("F7"));
        button->Move(150, 1200, 1200, 375);
        button->Click = [this] { ui().SendKeys(QStringLiteral("{F7}"), button->widget()); };
    }
    // Show is called while the form is still loading and must not start a second load: the load
    // test expects a count of 1.
    void Form_Load() override
    {
        ++loads;
        KeyPreview = true;
        Show();
    }
    // The code comes by reference: setting it to 0 here keeps the key from the control that has
    // the focus. 116 is F5.
    void Form_KeyDown(int& code, int) override
    {
        formKeys.push_back(code);
        if (swallowF5 && code == 116)
            code = 0;
    }
};

// The script is shared with the handler inside the Ui, so a test can queue answers and read
// prompts from outside. The form refers to the Ui and is declared after it.
struct ToolkitTest : ::testing::Test {
    std::shared_ptr<ScriptedMessageBoxes::Script> script = std::make_shared<ScriptedMessageBoxes::Script>();
    tk::Ui ui{std::make_unique<ScriptedMessageBoxes>(script)};
    ProbeForm form{ui};
};

TEST_F(ToolkitTest, KeyPreviewSeesKeysBeforeTheControlAndZeroSwallows)
{
    form.Show();
    QTest::keyClick(form.box->widget(), Qt::Key_F4);
    // F4 has passed through to the box. From here on the form zeroes F5, so 116 shows up in the
    // form's record alone.
    form.swallowF5 = true;
    QTest::keyClick(form.box->widget(), Qt::Key_F5);
    EXPECT_EQ(form.formKeys, (std::vector<int>{115, 116}));
    EXPECT_EQ(form.boxKeys, (std::vector<int>{115}));
}

TEST_F(ToolkitTest, LoadRunsOnceAndGeometryIsInTwips)
{
    form.Show();
    form.Show();
    EXPECT_EQ(form.loads, 1);
    // 4500 by 3000 twips at 15 to a pixel make 300 by 200, and the box at 150, 150 stands at pixel
    // 10, 10.
    EXPECT_EQ(form.window()->size(), QSize(300, 200));
    EXPECT_EQ(form.box->widget()->geometry(), QRect(10, 10, 100, 18));
    // Unloading a form that is already unloaded is allowed. Showing it afterwards loads it again,
    // which brings the count to 2.
    form.Unload();
    form.Unload();
    EXPECT_FALSE(form.isLoaded());
    form.Show();
    EXPECT_EQ(form.loads, 2);
}

// A window whose least and greatest sizes are its own is one a tiling window manager
// floats at that size instead of stretching it over the screen.
TEST_F(ToolkitTest, AWindowIsFixedAtItsSizeInTwipsAlsoWhenResized)
{
    form.Show();
    QWidget& window = *form.window();
    EXPECT_EQ(window.minimumSize(), QSize(300, 200));
    EXPECT_EQ(window.maximumSize(), QSize(300, 200));
    form.setSize(6000, 1500);
    EXPECT_EQ(window.size(), QSize(400, 100));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.maximumSize(), QSize(400, 100));
}

TEST_F(ToolkitTest, SynthesizedKeyArrivesAfterTheSendingHandlerReturns)
{
    form.Show();
    form.button->SetFocus();
    QTest::mouseClick(form.button->widget(), Qt::LeftButton);
    // The handler has returned but its key is still queued, so the form has seen nothing yet.
    EXPECT_TRUE(form.formKeys.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(form.formKeys, (std::vector<int>{tk::key::F7}));
}

TEST_F(ToolkitTest, EnterOnAFocusedButtonPressesIt)
{
    form.Show();
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        form.formKeys.clear();
        form.button->SetFocus();
        QTest::keyClick(form.button->widget(), enter);
        QCoreApplication::processEvents();
        EXPECT_EQ(form.formKeys, (std::vector<int>{tk::key::Enter, tk::key::F7})) << enter;
    }
}

TEST_F(ToolkitTest, SettingTextPutsTheCaretAtTheStartAndTypeoverReplaces)
{
    form.Show();
    form.typeoverBox->setText(QStringLiteral("Q7-40916"));
    EXPECT_EQ(form.typeoverBox->SelStart(), 0);
    form.typeoverBox->SetFocus();
    QTest::keyClicks(form.typeoverBox->widget(), QStringLiteral("AB"));
    EXPECT_EQ(form.typeoverBox->Text(), QStringLiteral("AB-40916"));
    // The text it already holds, set again, still leaves the box as any setting does.
    form.typeoverBox->setText(QStringLiteral("AB-40916"));
    EXPECT_EQ(form.typeoverBox->SelStart(), 0);
    EXPECT_FALSE(form.typeoverBox->edit().isUndoAvailable());
    form.typeoverBox->setSelLength(2);
    form.typeoverBox->setText(QStringLiteral("AB-40916"));
    EXPECT_EQ(form.typeoverBox->SelLength(), 0);
    form.box->setText(QStringLiteral("xyz"));
    QTest::keyClicks(form.box->widget(), QStringLiteral("AB"));
    EXPECT_EQ(form.box->Text(), QStringLiteral("ABxyz"));
}

// What an input method sends: the composition as it grows, then the committed text.
void composeAndCommit(QWidget* box, const QString& composed, const QString& committed)
{
    QInputMethodEvent composing(composed, {{QInputMethodEvent::Cursor, int(composed.size()), 1, {}}});
    QCoreApplication::sendEvent(box, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(committed);
    QCoreApplication::sendEvent(box, &commit);
}

TEST_F(ToolkitTest, CommittedTextTypesOverAsTypedKeysDo)
{
    struct Case { tk::TextBox* ProbeForm::*box; int caret; const char16_t* committed; const char16_t* after; };
    const Case cases[] = {
        {&ProbeForm::typeoverBox, 0, u"シャシン", u"シャシン0916"},
        {&ProbeForm::typeoverBox, 6, u"写真", u"Q7-409写真"},
        {&ProbeForm::typeoverBox, 7, u"写真", u"Q7-4091写真"},
        {&ProbeForm::typeoverBox, 1, u"𠮷", u"Q𠮷-40916"},
        {&ProbeForm::box, 0, u"シャシン", u"シャシンQ7-40916"},
    };
    form.Show();
    for (const Case& c : cases) {
        tk::TextBox& box = *(form.*c.box);
        box.setText(QStringLiteral("Q7-40916"));
        box.setSelStart(c.caret);
        box.SetFocus();
        composeAndCommit(box.widget(), QStringLiteral("しゃしん"), QString::fromUtf16(c.committed));
        EXPECT_EQ(box.Text(), QString::fromUtf16(c.after)) << c.caret;
    }
}

TEST_F(ToolkitTest, MessageBoxesGoThroughTheReplaceableHandler)
{
    script->answers.push_back(mb::No);
    EXPECT_EQ(ui.MsgBox(QStringLiteral("q"), mb::YesNo, QStringLiteral("t")), mb::No);
    ASSERT_EQ(script->prompts.size(), 1u);
    EXPECT_EQ(script->prompts[0].title, QStringLiteral("t"));
}

TEST_F(ToolkitTest, DriveListReportsChangeOnlyForTheUserPickOfAnotherDrive)
{
    // The list reads this variable through a reference, so a refresh sees its current content.
    QStringList drives{QStringLiteral("c: [root]"), QStringLiteral("f: [STICK]")};
    form.Show();
    tk::DriveListBox list(form, form.window(), [&] { return drives; });
    int changes = 0;
    list.Change = [&] { ++changes; };
    list.setDrive(QStringLiteral("c:"));
    list.refresh();
    EXPECT_EQ(changes, 0);
    auto* box = static_cast<QComboBox*>(list.widget());
    // Picking the drive that is already chosen is no change, even though the signal is sent.
    Q_EMIT box->activated(0);
    EXPECT_EQ(changes, 0);
    // On a user's pick Qt sets the index first and then emits activated, so the test does the
    // same.
    box->setCurrentIndex(1);
    Q_EMIT box->activated(1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(list.Drive().startsWith(QStringLiteral("f:")));
}

TEST_F(ToolkitTest, EndClosesEveryWindowAndStopsInput)
{
    form.Show();
    ui.End();
    EXPECT_TRUE(ui.ended());
    EXPECT_FALSE(form.window()->isVisible());
    // The key goes straight to the box's widget, so it is not the hidden window alone that has to
    // stop it.
    QTest::keyClick(form.box->widget(), Qt::Key_F4);
    EXPECT_TRUE(form.formKeys.empty());
}

TEST_F(ToolkitTest, AMessageBoxGivesTheFocusBackToTheControlThatHadIt)
{
    tk::Ui real;
    ProbeForm asking{real};
    asking.Load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == asking.window(); }));
    asking.typeoverBox->SetFocus();
    for (const int buttons : {mb::OKOnly, mb::YesNo + mb::Exclamation, mb::RetryCancel}) {
        // Set up before the call because MsgBox blocks until its box is closed. The timer fires
        // inside the box's own event loop and closes it there.
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->done(QMessageBox::Cancel);
        });
        real.MsgBox(QStringLiteral("残りがありません"), buttons);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), asking.window()) << buttons;
        EXPECT_EQ(QApplication::focusWidget(), asking.typeoverBox->widget()) << buttons;
    }
}

// The last face a button was painted with.
struct PaintedFaces : QObject {
    enum Face { None, Raised, Down };
    explicit PaintedFaces(QAbstractButton& watched) : button(watched) { button.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            last = button.isDown() ? Down : Raised;
            sawDown = sawDown || last == Down;
        }
        // The event is passed on, so the button still paints itself.
        return false;
    }
    QAbstractButton& button;
    Face last = None;
    bool sawDown = false;
};

// A press on the button, then the pointer's way to where it lets go.
struct ButtonRelease {
    const char* name;
    Qt::MouseButton button;
    QPoint releasedAt;  // from the button's top left; a negative one is off the button
    int clicks;
};

TEST_F(ToolkitTest, AButtonClicksOnlyWhenReleasedOverItAndPaintsItsRaisedFace)
{
    const ButtonRelease releases[] = {
        {"over it", Qt::LeftButton, {10, 10}, 1},
        {"beside it", Qt::LeftButton, {-10, -10}, 0},
        {"right button", Qt::RightButton, {10, 10}, 0},
    };
    form.Show();
    QWidget* button = form.button->widget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window()));
    for (const ButtonRelease& release : releases) {
        int clicks = 0;
        // Replaces the handler that sends F7. It refers to this round's counter, so each round has
        // to set its own.
        form.button->Click = [&clicks] { ++clicks; };
        // Created once the window has been exposed and anew in each round, so earlier paints don't
        // count.
        PaintedFaces faces(*static_cast<QAbstractButton*>(button));
        QTest::mousePress(button, release.button, {}, QPoint(10, 10));
        // A hand holds the button a moment, while the window paints what changed.
        QCoreApplication::processEvents();
        if (release.releasedAt.x() < 0) {
            // Tells the button that the pointer left while still held down, with the held button
            // named in the event as in a real drag.
            QMouseEvent away(QEvent::MouseMove, QPointF(release.releasedAt), button->mapToGlobal(QPointF(release.releasedAt)),
                             Qt::NoButton, release.button, {});
            QApplication::sendEvent(button, &away);
        }
        QTest::mouseRelease(button, release.button, {}, release.releasedAt);
        EXPECT_EQ(clicks, release.clicks) << release.name;
        auto* push = static_cast<QAbstractButton*>(button);
        EXPECT_FALSE(push->isDown()) << release.name;
        // The press showed while held; the window stays, so the raised face is painted again.
        QCoreApplication::processEvents();
        // A right press doesn't push the button down, so nothing is repainted and the last face
        // stays None.
        EXPECT_EQ(faces.sawDown, release.button == Qt::LeftButton) << release.name;
        EXPECT_EQ(faces.last, release.button == Qt::LeftButton ? PaintedFaces::Raised : PaintedFaces::None)
            << release.name;
    }
}

TEST_F(ToolkitTest, ClosingTheWindowWithItsTitleBarButtonUnloadsAndHidesIt)
{
    for (const bool byTitleBar : {true, false}) {
        form.Show();
        // Kept from before the closing, so the hidden state can be checked on the same window
        // afterwards. The second round loads the form again through Show.
        QWidget* shown = form.window();
        byTitleBar ? void(shown->close()) : form.Unload();
        EXPECT_FALSE(form.isLoaded()) << byTitleBar;
        EXPECT_FALSE(shown->isVisible()) << byTitleBar;
    }
}

// The program ends through Ui::End alone: neither a dialog's closing nor a message box's
// closing after it ends the run.
TEST_F(ToolkitTest, UnloadingWindowsAndClosingAMessageBoxLeaveTheProgramRunning)
{
    tk::Ui real;
    ProbeForm owner{real};
    ProbeForm dialog{real};
    dialog.setOwner(owner);
    owner.Load();
    dialog.Load();
    // Runs once the event loop has started: the dialog goes, the message box opens and is closed
    // by the inner timer, and then the owner goes too, which leaves no window open.
    QTimer::singleShot(0, [&] {
        dialog.Unload();
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->done(QMessageBox::Ok);
        });
        real.MsgBox(QStringLiteral("保存しました"), mb::OKOnly);
        owner.Unload();
    });
    // If closing the windows ended the loop, exec would return 0 before this timer fires. The 7
    // proves that the loop was still running after 100 milliseconds.
    QTimer::singleShot(100, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QCoreApplication::exec(), 7);
}

}  // namespace
