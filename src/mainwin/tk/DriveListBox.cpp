/*
 * Fills a combo box from a source callback and remembers the chosen drive by its lower-case
 * letter, not its position, since entries can come and go. Opening the popup runs refresh, which
 * rebuilds the list and selects that letter again; a user's pick goes through userPicked, which
 * runs Change only when the letter differs.
 */
#include "mainwin/tk/DriveListBox.h"

#include <QSignalBlocker>
#include <algorithm>

namespace tk {

namespace {

QString letterOf(const QString& entry)
{
    return entry.left(1).toLower();
}

// A combo box that rereads its entries just before its list opens.
class RereadingComboBox : public QComboBox {
public:
    RereadingComboBox(QWidget* parent, std::function<void()> beforePopup)
        : QComboBox(parent), beforePopup_(std::move(beforePopup)) {}
    void showPopup() override
    {
        beforePopup_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> beforePopup_;
};

}  // namespace

// The lambda runs only when the popup opens, so source_ is already set by then.
DriveListBox::DriveListBox(Form& form, QWidget* parent, Source source, int index)
    : Control(form, new RereadingComboBox(parent, [this] { refresh(); }), index),
      source_(std::move(source))
{
    auto* box = static_cast<QComboBox*>(widget());
    connect(box, &QComboBox::activated, this, &DriveListBox::userPicked);
    refresh();
}

QString DriveListBox::Drive() const
{
    return static_cast<QComboBox*>(widget())->currentText();
}

void DriveListBox::setDrive(const QString& drive)
{
    // Kept even when no entry matches; the next refresh then adds an entry for it.
    chosenLetter_ = letterOf(drive);
    auto* box = static_cast<QComboBox*>(widget());
    const QSignalBlocker blocker(box);
    for (int i = 0; i < box->count(); ++i) {
        if (letterOf(box->itemText(i)) == chosenLetter_)
            box->setCurrentIndex(i);
    }
}

void DriveListBox::refresh()
{
    auto* box = static_cast<QComboBox*>(widget());
    const QSignalBlocker blocker(box);
    box->clear();
    QStringList items = source_ ? source_() : QStringList();
    // Must come before addItems, so that setDrive below finds an entry for the chosen letter.
    keepChosenDrive(items);
    box->addItems(items);
    setDrive(chosenLetter_);
}

// The chosen drive stays chosen while its volume is away, shown by its letter alone, so the
// next F7 reports the missing medium instead of reading another drive.
void DriveListBox::keepChosenDrive(QStringList& items) const
{
    if (chosenLetter_.isEmpty())
        return;
    const bool listed = std::any_of(items.begin(), items.end(),
                                    [this](const QString& item) { return letterOf(item) == chosenLetter_; });
    if (listed)
        return;
    // Relies on the source listing drives in letter order: with c: and f: listed and e chosen,
    // "e:" goes in before f:. If no later letter exists, it is appended.
    const auto after = std::find_if(items.begin(), items.end(),
                                    [this](const QString& item) { return letterOf(item) > chosenLetter_; });
    items.insert(after, chosenLetter_ + QLatin1Char(':'));
}

void DriveListBox::userPicked(int index)
{
    auto* box = static_cast<QComboBox*>(widget());
    const QString letter = letterOf(box->itemText(index));
    if (letter == chosenLetter_)
        return;
    chosenLetter_ = letter;
    if (Change)
        Change();
}

}  // namespace tk
