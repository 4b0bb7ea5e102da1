#include "mainwin/tk/CommandButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace tk {

namespace {

// A push button that leaves the drawing of its sunken face on a press, and of its raised
// face on a release under the pointer, to the next paint instead of drawing them at once.
// A click mostly closes the window or opens another; a face drawn at once waited for the X
// server to take the window's last picture and was sent to the screen just before the
// window went away, and where the window stays, the next paint draws the same face.
class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // Enter presses the focused button, as Space does; the button is no dialog's default,
    // whose frame would change its look.
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (!enter || event->isAutoRepeat() || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
            QPushButton::keyPressEvent(event);
            return;
        }
        event->accept();
        click();
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const bool presses = event->button() == Qt::LeftButton && hitButton(event->position().toPoint());
        if (!presses) {
            QPushButton::mousePressEvent(event);
            return;
        }
        // Qt paints the pressed button at once; with updates held, it only asks for a paint.
        setUpdatesEnabled(false);
        QPushButton::mousePressEvent(event);
        setUpdatesEnabled(true);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const bool clicks = event->button() == Qt::LeftButton && isDown() && !isCheckable()
                            && hitButton(event->position().toPoint());
        if (!clicks) {
            QPushButton::mouseReleaseEvent(event);
            return;
        }
        // Raised first, the button ends the press as a release that is no click: Qt forgets
        // the press and asks for the raised face to be painted.
        setDown(false);
        QPushButton::mouseReleaseEvent(event);
        event->accept();
        Q_EMIT released();
        Q_EMIT clicked(false);
    }
};

}  // namespace

CommandButton::CommandButton(Form& form, QWidget* parent, const QString& caption, int index)
    : Control(form, new PushButton(caption, parent), index)
{
    auto* button = static_cast<QPushButton*>(widget());
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this] {
        if (Click)
            Click();
    });
}

QString CommandButton::Caption() const
{
    return static_cast<QPushButton*>(widget())->text();
}

}  // namespace tk
