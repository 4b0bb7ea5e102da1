/*
 * Wraps a QCheckBox and forwards its clicked signal, which setChecked does not emit, so Click runs
 * on a user's toggle but not on setValue.
 */
#include "mainwin/tk/CheckBox.h"

#include <QCheckBox>

namespace tk {

CheckBox::CheckBox(Form& form, QWidget* parent, const QString& caption, int index)
    : Control(form, new QCheckBox(caption, parent), index)
{
    connect(static_cast<QCheckBox*>(widget()), &QCheckBox::clicked, this, [this] {
        if (Click)
            Click();
    });
}

QString CheckBox::Caption() const
{
    return static_cast<QCheckBox*>(widget())->text();
}

int CheckBox::Value() const
{
    return static_cast<QCheckBox*>(widget())->isChecked() ? 1 : 0;
}

void CheckBox::setValue(int value)
{
    // Any nonzero value checks the box, so setValue(2) reads back as 1.
    static_cast<QCheckBox*>(widget())->setChecked(value != 0);
}

}  // namespace tk
