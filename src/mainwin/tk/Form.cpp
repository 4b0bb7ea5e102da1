#include "mainwin/tk/Form.h"

#include "base/FontNames.h"
#include "mainwin/tk/Control.h"
#include "mainwin/tk/KeyCodes.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

namespace tk {

namespace {

int keyAsciiOf(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Enter;
    case Qt::Key_Escape: return key::Esc;
    case Qt::Key_Backspace: return key::Backspace;
    default: break;
    }
    const QString text = event.text();
    if (text.isEmpty() || event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    return text.at(0).unicode();
}

// The windows were laid out in twips for this font; IPAPGothic stands in for it where it is
// not installed. A family the font database lacks is not named at all: Qt would answer such
// a request with a search of every installed font for stand-ins, at each script and style,
// before it took the next family of the list, and that search was an eighth of all the
// work of a start.
QFont designFont()
{
    QFont font;
    // A family with styles is installed; asking so looks up the one family, where asking
    // whether the database has it lists them all first.
    if (!QFontDatabase::styles(font::Japanese).isEmpty())
        font.setFamilies({font::Japanese, font::JapaneseFace});
    else
        font.setFamilies({font::JapaneseFace});
    font.setPointSize(9);
    return font;
}

// Closed rather than only hidden, the window goes as a whole: Qt sends no enter and leave
// events to the control under the pointer, for which it would first ask the X server where
// the pointer is. Within a close already under way (the title bar's button) a close does
// nothing, and the window is hidden instead. The program ends through Ui::End alone, so
// this close is kept from counting as the last window's.
void takeDown(QWidget& window)
{
    const bool quitsOnClose = window.testAttribute(Qt::WA_QuitOnClose);
    window.setAttribute(Qt::WA_QuitOnClose, false);
    window.close();
    if (window.isVisible())
        window.hide();
    window.setAttribute(Qt::WA_QuitOnClose, quitsOnClose);
}

int mouseButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

}  // namespace

Form::Form(Platform& ui, const QString& caption, double widthTwips, double heightTwips)
    : ui_(ui), caption_(caption), width_(widthTwips), height_(heightTwips)
{
}

Form::~Form()
{
    delete window_;
}

void Form::Load()
{
    if (loaded_)
        return;
    loaded_ = true;
    controlOfWidget_.clear();
    drawnControls_.clear();
    QWidget* owner = ownerWindow();
    auto* window = new QWidget(owner, owner ? Qt::Dialog : Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setWindowTitle(caption_);
    window->setFont(designFont());
    window_ = window;
    Move(left_, top_);
    setSize(width_, height_);
    watch(window, nullptr);
    createControls(window);
    Form_Load();
}

void Form::Show()
{
    Load();
    if (!loaded_ || !window_ || ui_.ended())
        return;
    // Shown again, the window takes the focus; a focus owed from its last close lapses.
    focusOwed_ = false;
    // A native window made by this show lies on top of the others already; raised as well, it
    // would cost a restack that the X server answers with a configure event, and Qt with round
    // trips asking where the window lies, all before the window can draw.
    const bool madeBefore = window_->testAttribute(Qt::WA_WState_Created);
    window_->show();
    if (madeBefore)
        window_->raise();
    window_->activateWindow();
}

void Form::ShowFrom(Form& opener)
{
    opener_ = &opener;
    Show();
}

void Form::Reopen()
{
    Unload();
    Show();
}

void Form::Unload()
{
    unload(true);
}

void Form::UnloadForWork()
{
    unload(false);
}

void Form::unload(bool focusBackNow)
{
    if (!loaded_)
        return;
    loaded_ = false;
    Form_Unload();
    if (window_) {
        focusOwed_ = QApplication::activeWindow() == window_;
        takeDown(*window_);
        window_->deleteLater();
        if (focusBackNow)
            giveFocusToOwner();
    }
    window_ = nullptr;
    controlOfWidget_.clear();
    drawnControls_.clear();
}

void Form::giveFocusToOwner()
{
    Form* opener = std::exchange(opener_, nullptr);
    if (!std::exchange(focusOwed_, false) || ui_.ended())
        return;
    const bool openerStays = opener && opener->loaded_ && opener->window_ && opener->window_->isVisible();
    giveFocusBack(openerStays ? opener->window_.data() : ownerWindow());
}

QWidget* Form::ownerWindow() const
{
    return owner_ && owner_->loaded_ ? owner_->window_.data() : nullptr;
}

QWidget* Form::window()
{
    Load();
    return window_;
}

void Form::Move(double left, double top)
{
    left_ = left;
    top_ = top;
    if (window_)
        window_->move(pixelsOf(left), pixelsOf(top));
}

void Form::centreOnScreen()
{
    centreVertically((ui_.screen().widthTwips - width_) / 2);
}

void Form::centreVertically(double left)
{
    Move(left, (ui_.screen().heightTwips - height_) / 2);
}

void Form::setSize(double width, double height)
{
    width_ = width;
    height_ = height;
    // The controls stand where the design puts them, so the window keeps its size: fixed, a
    // tiling window manager floats it at that size rather than stretching it over the screen
    // with the controls in a corner.
    if (window_)
        window_->setFixedSize(pixelsOf(width), pixelsOf(height));
}

void Form::adopt(Control& control, QWidget* widget)
{
    watch(widget ? widget : control.widget(), &control);
}

void Form::drawOnWindow(Control& control)
{
    drawnControls_.emplace_back(&control);
}

void Form::drawControls(const QRect& area)
{
    if (drawnControls_.empty() || !window_)
        return;
    QPainter painter(window_);
    for (const QPointer<Control>& control : drawnControls_) {
        if (!control || !control->Visible())
            continue;
        const QRect box(pixelsOf(control->Left()), pixelsOf(control->Top()), pixelsOf(control->Width()) + 1,
                        pixelsOf(control->Height()) + 1);
        if (box.intersects(area))
            control->draw(painter);
    }
}

void Form::watch(QWidget* widget, Control* control)
{
    controlOfWidget_[widget] = control;
    widget->installEventFilter(this);
}

namespace {

// Every event of every control passes here; most of them (layout, polish, timers) concern
// no handler, and are let through before any look-up.
bool concernsTheForm(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::Paint:
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::WindowDeactivate:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (!concernsTheForm(event->type()))
        return false;
    const auto found = controlOfWidget_.find(watched);
    if (found == controlOfWidget_.end())
        return false;
    Control* control = found->second;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return handleKey(watched, control, event);
    case QEvent::InputMethod:
        return typeCommittedText(watched, control, static_cast<QInputMethodEvent*>(event));
    case QEvent::Paint:
        // The window's own painting does nothing; the controls drawn on it come here.
        if (!control)
            drawControls(static_cast<QPaintEvent*>(event)->rect());
        return false;
    case QEvent::FocusIn:
        if (control && control->GotFocus && !ui_.ended())
            control->GotFocus();
        return false;
    // A second press soon after the first comes as a double click; on the window itself it
    // is a press like any other, or a quick pick would be lost.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (ui_.ended())
            return true;
        if (!control) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF point = mouse->position();
            Form_MouseDown(mouseButtonOf(mouse->button()), shiftStateOf(mouse->modifiers()),
                           point.x() * TwipsPerPixel, point.y() * TwipsPerPixel);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (ui_.ended())
            return true;
        if (control && control->Click && control->clicksOnRelease())
            control->Click();
        return false;
    case QEvent::WindowDeactivate:
        if (!control && !ui_.ended())
            Form_Deactivate();
        return false;
    case QEvent::Close:
        if (!control && loaded_) {
            Form_CloseRequested();
            event->ignore();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool Form::handleKey(QObject* watched, Control* control, QEvent* event)
{
    if (ui_.ended())
        return true;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const bool press = event->type() == QEvent::KeyPress;
    int code = keyCodeOf(keyEvent->key());
    const int shift = shiftStateOf(keyEvent->modifiers());
    keyRepeats_ = keyEvent->isAutoRepeat();
    if (code != 0) {
        if (KeyPreview) {
            press ? Form_KeyDown(code, shift) : Form_KeyUp(code, shift);
            if (code == 0 || ui_.ended())
                return true;
        }
        if (press && control && control->KeyDown) {
            control->KeyDown(code, shift);
            if (code == 0 || ui_.ended())
                return true;
        }
    }
    if (press) {
        int ascii = keyAsciiOf(*keyEvent);
        if (ascii != 0 && control && control->KeyPress) {
            control->KeyPress(ascii);
            if (ascii == 0 || ui_.ended())
                return true;
        }
    }
    return deliverOnce(watched, control, event);
}

// Text an input method commits is typed one character after another, as keys are, so the
// control's KeyPress handler (typeover among them) treats each character as a typed key.
bool Form::typeCommittedText(QObject* watched, Control* control, QInputMethodEvent* event)
{
    if (!control || !control->KeyPress || event->commitString().isEmpty() || event->replacementLength() != 0)
        return false;
    if (ui_.ended())
        return true;
    const QString committed = event->commitString();
    // The composition ends first, so the handler sees the control's text without it.
    QInputMethodEvent endOfComposition;
    watched->event(&endOfComposition);
    for (qsizetype i = 0; i < committed.size();) {
        const qsizetype length = committed[i].isHighSurrogate() && i + 1 < committed.size() ? 2 : 1;
        const QString character = committed.mid(i, length);
        i += length;
        // A control character committed is text, never a key such as Enter.
        int ascii = character[0].unicode();
        if (ascii >= key::Space)
            control->KeyPress(ascii);
        if (ui_.ended())
            return true;
        if (ascii == 0)
            continue;
        QInputMethodEvent typed;
        typed.setCommitString(character);
        watched->event(&typed);
    }
    if (event->preeditString().isEmpty())
        return true;
    // A composition begun with the commit goes on to the control.
    event->setCommitString(QString());
    return false;
}

bool Form::deliverOnce(QObject* watched, Control* control, QEvent* event)
{
    // A key a control leaves unused would travel on to its parents, and this form would
    // see it a second time there; so the control gets it here, and it goes no further.
    if (!control)
        return false;
    watched->event(event);
    event->accept();
    return true;
}

}  // namespace tk
