#pragma once

#include "mainwin/tk/Control.h"

#include <QComboBox>
#include <QStringList>
#include <functional>

namespace tk {

// The drive list: entries such as "f: [STICK]". It rereads its entries each time it opens,
// so a stick plugged in later appears. Change runs only when the user picks another drive.
class DriveListBox : public Control {
    Q_OBJECT
public:
    using Source = std::function<QStringList()>;
    DriveListBox(Form& form, QWidget* parent, Source source, int index = -1);

    // The chosen entry, beginning with the drive letter and colon.
    QString Drive() const;
    // Chooses the entry of a drive ("c:" or "C:\"), without a Change.
    void setDrive(const QString& drive);
    void refresh();

    std::function<void()> Change;

private:
    void userPicked(int index);
    void keepChosenDrive(QStringList& items) const;

    Source source_;
    QString chosenLetter_;
};

}  // namespace tk
