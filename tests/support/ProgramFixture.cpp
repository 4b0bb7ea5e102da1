#include "support/ProgramFixture.h"

#include "support/SuppliedFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

AppServices servicesOf(const QString& folder, FileSystem& files, Clock& clock, tk::Ui& ui)
{
    AppServices services;
    services.programFolder = folder;
    services.files = &files;
    services.clock = &clock;
    services.ui = &ui;
    return services;
}

}  // namespace

ProgramFixture::ProgramFixture()
    : script_(std::make_shared<ScriptedMessageBoxes::Script>()),
      ui(std::make_unique<ScriptedMessageBoxes>(script_)),
      app(servicesOf(folder_.path(), files, clock, ui))
{
    ui.setScreen(Screen{15360, 11520, TwipsPerPixel});
    copySuppliedFiles(folder_.path());
    app.run.MntName = QStringLiteral("Q7-40916");
}

ProgramFixture::~ProgramFixture()
{
    // Windows closed during the test are deleted later; they go before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ProgramFixture::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget* target = QApplication::focusWidget())
        QTest::keyClick(target, key, modifiers);
    else
        ADD_FAILURE() << "no control has the focus for key " << key;
}

void ProgramFixture::type(const QString& text)
{
    if (QWidget* target = QApplication::focusWidget())
        QTest::keyClicks(target, text);
    else
        ADD_FAILURE() << "no control has the focus for typing";
}

void ProgramFixture::settle()
{
    QCoreApplication::processEvents();
}

bool ProgramFixture::activate(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}
