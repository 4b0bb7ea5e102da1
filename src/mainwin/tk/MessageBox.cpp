/*
 * Asks a question in a modal Qt message box and returns the answer in the program's own codes. One
 * switch turns the button set into Qt's buttons, the other turns the clicked button back.
 */
#include "mainwin/tk/MessageBox.h"

#include "mainwin/tk/Control.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace tk {

namespace {

QMessageBox::StandardButtons standardButtonsOf(int buttonSet)
{
    switch (buttonSet) {
    case mb::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case mb::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    default: return QMessageBox::Ok;
    }
}

int answerOf(int clicked)
{
    switch (clicked) {
    case QMessageBox::Yes: return mb::Yes;
    case QMessageBox::No: return mb::No;
    case QMessageBox::Retry: return mb::Retry;
    case QMessageBox::Cancel: return mb::Cancel;
    default: return mb::OK;
    }
}

}  // namespace

int QtMessageBoxHandler::show(const QString& prompt, int buttons, const std::optional<QString>& title)
{
    // Only the lowest three bits choose the button set: 20 & 7 gives 4.
    const int buttonSet = buttons & 7;
    // Noted before the box opens and becomes the active window itself, so the focus can go back
    // afterwards.
    const QPointer<QWidget> asking = QApplication::activeWindow();
    QMessageBox box(asking);
    box.setWindowTitle(title.value_or(applicationTitle));
    box.setText(prompt);
    box.setIcon((buttons & mb::Exclamation) ? QMessageBox::Warning : QMessageBox::NoIcon);
    box.setStandardButtons(standardButtonsOf(buttonSet));
    // Makes Enter answer Yes; for the other sets the choice of default is left to Qt.
    if (buttonSet == mb::YesNo)
        box.setDefaultButton(QMessageBox::Yes);
    const int answer = answerOf(box.exec());
    giveFocusBack(asking);
    return answer;
}

}  // namespace tk
