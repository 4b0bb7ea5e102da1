#pragma once

#include "mainwin/tk/Control.h"

#include <QComboBox>

namespace tk {

// An editable, unsorted combo box. Click runs only when the user picks an entry; filling
// the list or setting the text never does, and typed text is never added to the list.
class ComboBox : public Control {
    Q_OBJECT
public:
    ComboBox(Form& form, QWidget* parent, int index = -1);

    void AddItem(const QString& item);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    // The position of the chosen entry, -1 when none is chosen.
    int ListIndex() const;
    QString Text() const;
    void setText(const QString& text);

    QComboBox& combo() const;
};

}  // namespace tk
