/*
 * Wraps a radio button and runs Click when it is clicked or when the program turns it on.
 */
#include "mainwin/tk/OptionButton.h"

#include <QRadioButton>

namespace tk {

OptionButton::OptionButton(Form& form, QWidget* parent, const QString& caption, int index)
    : Control(form, new QRadioButton(caption, parent), index)
{
    connect(static_cast<QRadioButton*>(widget()), &QRadioButton::clicked, this, [this] {
        if (Click)
            Click();
    });
}

QString OptionButton::Caption() const
{
    return static_cast<QRadioButton*>(widget())->text();
}

bool OptionButton::Value() const
{
    return static_cast<QRadioButton*>(widget())->isChecked();
}

void OptionButton::setValue(bool on)
{
    // Read before the change, so an option already on stays silent. setChecked does not emit
    // clicked, so Click runs once.
    const bool wasOn = Value();
    static_cast<QRadioButton*>(widget())->setChecked(on);
    if (on && !wasOn && Click)
        Click();
}

}  // namespace tk
