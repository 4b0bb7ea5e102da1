/*
 * Makes a titled group box the widget behind the control.
 */
#include "mainwin/tk/Frame.h"

#include <QGroupBox>

namespace tk {

Frame::Frame(Form& form, QWidget* parent, const QString& caption, int index)
    : Control(form, new QGroupBox(caption, parent), index)
{
}

}  // namespace tk
