#include "support/ProgramFixture.h"

#include "support/SuppliedFiles.h"
#include "support/TestScreen.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTest>
#include <gtest/gtest.h>

ProgramFixture::ProgramFixture()
    : script_(std::make_shared<ScriptedMessageBoxes::Script>()),
      ui(std::make_unique<ScriptedMessageBoxes>(script_)),
      app(testServices(folder_.path(), files, clock, {.ui = &ui}))
{
    ui.setScreen(kTestScreen);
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

bool ProgramFixture::activate(QWidget* window)
{
    window->activateWindow();
    // A dialog counts as active while the window it belongs to is; the window the keys go
    // to is the one that really is.
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window->window(); });
}
