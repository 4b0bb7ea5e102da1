#include "mainwin/tk/CommandButton.h"

#include <QMouseEvent>
#include <QPushButton>

namespace tk {

namespace {

// A push button that, released under the pointer, leaves the drawing of its raised face to
// the next paint instead of drawing it at once. A click mostly closes the window or opens
// another; a face drawn at once was sent to the screen just before the window went away,
// and where the window stays, the next paint draws the same raised face.
class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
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
