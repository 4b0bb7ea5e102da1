#include "DialogTestApp.h"

#include "TextFiles.h"
#include "support/SuppliedFiles.h"
#include "sheets/SheetKeys.h"
#include "startup/History.h"

#include <QApplication>
#include <QTest>
#include <QFile>
#include <stdexcept>

DialogTestApp::DialogTestApp()
{
    const QString defaultName = QString::fromUtf16(kDefaultSheetName);
    copySuppliedFiles(folder.path());
    ui.setScreen(Screen{15360, 11520, 15});
    AppServices services;
    services.programFolder = folder.path();
    services.files = &files;
    services.clock = &clock_;
    services.ui = &ui;
    services.surface = &surface;
    app_ = std::make_unique<App>(services);
    app_->run.MntName = defaultName;
    app_->run.PrnFont = QStringLiteral("ＭＳ Ｐゴシック");
    if (!app_->readCurrentSheet())
        throw std::runtime_error("default sheet unreadable");
}

DialogTestApp::~DialogTestApp()
{
    settle();
}

QStringList DialogTestApp::sheetLines(const MntPara& record)
{
    const ParaKeyTable keys = sheetKeys();
    QStringList lines;
    for (int index = 0; index < int(keys.size()); ++index)
        lines << keys[size_t(index)] + u'=' + sheetFieldText(record, index);
    return lines;
}

void DialogTestApp::writeSheet(const QString& name, const QStringList& lines) const
{
    folder.writeFile(name + ".Mnt", textFileBytes(lines));
}

void DialogTestApp::writeSheet(const QString& name, const MntPara& record) const
{
    writeSheet(name, sheetLines(record));
}

void DialogTestApp::settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DialogTestApp::showActive(tk::Form& form)
{
    form.Show();
    settle();
}

void DialogTestApp::focus(tk::Control& control)
{
    control.widget()->window()->activateWindow();
    settle();
    control.SetFocus();
}

void DialogTestApp::press(Qt::Key key)
{
    settle();
    QWidget* target = QApplication::focusWidget();
    if (!target)
        throw std::runtime_error("no control has the focus");
    QTest::keyClick(target, key);
}
