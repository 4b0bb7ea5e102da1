/*
 * A push button on a form, whose clicks run the inherited Click handler.
 */
#pragma once

#include "mainwin/tk/Control.h"

namespace tk {

class CommandButton : public Control {
    Q_OBJECT
public:
    CommandButton(Form& form, QWidget* parent, const QString& caption, int index = -1);
    QString Caption() const;
};

}  // namespace tk
