/*
 * Builds an App on a temporary program folder and drives its dialogs as a user would. The
 * constructor supplies the files, the scripted screen and the recording surface, then reads the
 * default sheet; the static helpers show forms, move the focus and type keys. They run the event
 * loop between steps, because activation and focus changes arrive as events.
 */
#include "DialogTestApp.h"

#include "TextFiles.h"
#include "support/SuppliedFiles.h"
#include "support/TestScreen.h"
#include "support/TestServices.h"
#include "startup/History.h"

#include <QApplication>
#include <QTest>
#include <QFile>
#include <stdexcept>

DialogTestApp::DialogTestApp()
{
    const QString defaultName = QString::fromUtf16(kDefaultSheetName);
    copySuppliedFiles(folder.path());
    ui.setScreen(kTestScreen);
    app_ = std::make_unique<App>(
        testServices(folder.path(), files, clock_, {.ui = &ui, .surface = &surface}));
    app_->run.MntName = defaultName;
    app_->run.PrnFont = QStringLiteral("ＭＳ Ｐゴシック");
    if (!app_->readCurrentSheet())
        throw std::runtime_error("default sheet unreadable");
}

DialogTestApp::~DialogTestApp()
{
    // Runs while app_, ui and the folder still exist, as members are destroyed only after this
    // body.
    deliverQueuedEventsAndDeleteClosedWindows();
}

void DialogTestApp::writeSheetLines(const QString& name, const QList<QByteArray>& lines) const
{
    folder.writeFile(name + ".Mnt", crLfLines(lines));
}

void DialogTestApp::writeSheet(const QString& name, const SheetValues& values) const
{
    folder.writeFile(name + ".Mnt", sheetFileBytes(values));
}

void DialogTestApp::showActive(tk::Form& form)
{
    form.Show();
    deliverQueuedEventsAndDeleteClosedWindows();
}

void DialogTestApp::focus(tk::Control& control)
{
    // Activation comes first: QApplication::focusWidget, which press relies on, reports only a
    // widget of the active window.
    control.widget()->window()->activateWindow();
    deliverQueuedEventsAndDeleteClosedWindows();
    control.SetFocus();
}

void DialogTestApp::press(Qt::Key key)
{
    // Pending focus changes arrive first, so the key goes to the control that ends up with the
    // focus.
    deliverQueuedEventsAndDeleteClosedWindows();
    QWidget* target = QApplication::focusWidget();
    if (!target)
        throw std::runtime_error("no control has the focus");
    QTest::keyClick(target, key);
}
