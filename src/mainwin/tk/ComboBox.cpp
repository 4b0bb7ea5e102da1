/*
 * Puts an editable QComboBox behind Control: a picked entry reaches Click through activated, while
 * the edit part's events are routed to the same control. Methods that alter the list or text block
 * the box's signals meanwhile.
 */
#include "mainwin/tk/ComboBox.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace tk {

ComboBox::ComboBox(Form& form, QWidget* parent, int index)
    : Control(form, new QComboBox(parent), index)
{
    QComboBox& box = combo();
    box.setEditable(true);
    box.setInsertPolicy(QComboBox::NoInsert);
    box.setDuplicatesEnabled(true);
    watchChild(*box.lineEdit());
    connect(&box, &QComboBox::activated, this, [this](int) {
        if (Click)
            Click();
    });
}

QComboBox& ComboBox::combo() const
{
    return *static_cast<QComboBox*>(widget());
}

void ComboBox::AddItem(const QString& item)
{
    const QSignalBlocker blocker(combo());
    // The first item added to an empty box becomes current and would replace typed text, so the
    // text is saved and put back.
    const QString text = combo().currentText();
    combo().addItem(item);
    combo().setEditText(text);
}

void ComboBox::Clear()
{
    const QSignalBlocker blocker(combo());
    combo().clear();
}

int ComboBox::ListCount() const
{
    return combo().count();
}

QString ComboBox::List(int index) const
{
    return combo().itemText(index);
}

int ComboBox::ListIndex() const
{
    return combo().currentIndex();
}

QString ComboBox::Text() const
{
    return combo().currentText();
}

void ComboBox::setText(const QString& text)
{
    const QSignalBlocker blocker(combo());
    combo().setEditText(text);
    // With the cursor at the start, a text wider than the box shows its beginning.
    combo().lineEdit()->setCursorPosition(0);
}

}  // namespace tk
