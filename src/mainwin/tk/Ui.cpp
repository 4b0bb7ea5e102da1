/*
 * Maps the toolkit calls onto Qt: prompts go to the message box handler, and key names become
 * posted events that return through customEvent as a press and a release. The pointer kind and the
 * ended flag are state the methods share. Once End has set the flag, keystrokes still in the queue
 * are dropped.
 */
#include "mainwin/tk/Ui.h"

#include "mainwin/tk/KeyCodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>

namespace tk {

namespace {

// A keystroke waiting in the event queue until the running handler has returned.
class SynthesizedKeyEvent : public QEvent {
public:
    static inline const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    SynthesizedKeyEvent(int keyCode, QWidget* sender) : QEvent(type), keyCode(keyCode), sender(sender) {}
    int keyCode;
    // Turns null if the widget is destroyed before the event is delivered.
    QPointer<QWidget> sender;
};

// Function keys count on from key::F1, so "F12" gives key::F1 + 11. The result 0 marks an unknown
// name, for which SendKeys posts nothing.
int keyCodeOfName(const QString& name)
{
    static const QRegularExpression functionKey(QStringLiteral("^F([1-9]|1[0-2])$"));
    const QRegularExpressionMatch match = functionKey.match(name);
    if (match.hasMatch())
        return key::F1 + match.captured(1).toInt() - 1;
    if (name == QLatin1String("ENTER"))
        return key::Enter;
    if (name == QLatin1String("ESC"))
        return key::Esc;
    if (name == QLatin1String("UP"))
        return key::Up;
    if (name == QLatin1String("DOWN"))
        return key::Down;
    return 0;
}

}  // namespace

Ui::Ui(std::unique_ptr<MessageBoxHandler> messageBoxes) : messageBoxes_(std::move(messageBoxes)) {}

Ui::~Ui()
{
    // The override cursor belongs to the application and would outlast this object.
    setMousePointer(pointer::Normal);
}

Screen Ui::screen() const
{
    return screenOverride_ ? *screenOverride_ : Screen::primary();
}

int Ui::MsgBox(const QString& prompt, int buttons, const std::optional<QString>& title)
{
    return messageBoxes_->show(prompt, buttons, title);
}

void Ui::SendKeys(const QString& keys, QWidget* sender)
{
    // "{F5}{ENTER}" posts two events in that order; text outside braces is ignored.
    static const QRegularExpression braced(QStringLiteral("\\{([A-Z0-9]+)\\}"));
    for (const QRegularExpressionMatch& match : braced.globalMatch(keys)) {
        if (const int code = keyCodeOfName(match.captured(1)))
            QCoreApplication::postEvent(this, new SynthesizedKeyEvent(code, sender));
    }
}

void Ui::customEvent(QEvent* event)
{
    if (event->type() != SynthesizedKeyEvent::type || ended_)
        return;
    const auto* synthesized = static_cast<SynthesizedKeyEvent*>(event);
    // Focus is read at delivery, since the handler that sent the key may have moved it.
    QPointer<QWidget> target = QApplication::focusWidget();
    if (!target)
        target = synthesized->sender;
    if (!target)
        return;
    const Qt::Key qtKey = qtKeyOf(synthesized->keyCode);
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    // The press may have moved the focus, and the release follows it. Without a focus widget it
    // goes to the press's target, if that still exists.
    if (QApplication::focusWidget())
        target = QApplication::focusWidget();
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    if (target && !ended_)
        QCoreApplication::sendEvent(target, &release);
}

void Ui::setMousePointer(int pointerKind)
{
    if (pointerKind == mousePointer_)
        return;
    // Taking the old cursor off first keeps Qt's stack of override cursors from growing.
    if (mousePointer_ != pointer::Normal)
        QApplication::restoreOverrideCursor();
    if (pointerKind == pointer::Hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    mousePointer_ = pointerKind;
}

void Ui::Beep()
{
    ++beepCount_;
    QApplication::beep();
}

void Ui::End()
{
    if (ended_)
        return;
    // Set before the windows are hidden, so a handler that calls End again returns at once.
    ended_ = true;
    setMousePointer(pointer::Normal);
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}

}  // namespace tk
