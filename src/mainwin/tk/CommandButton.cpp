#include "mainwin/tk/CommandButton.h"

#include <QPushButton>

namespace tk {

CommandButton::CommandButton(Form& form, QWidget* parent, const QString& caption, int index)
    : Control(form, new QPushButton(caption, parent), index)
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
