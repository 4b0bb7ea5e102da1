#include "mainwin/Form1.h"
#include "startup/App.h"
#include "support/ProgramFixture.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// Renders the main window as it stands after a scan, into the file MILTENA_SCREENSHOT
// names; without that variable there is nothing to do.
TEST(MainWindowPicture, SavesTheWindowAfterAScan)
{
    const QString path = qEnvironmentVariable("MILTENA_SCREENSHOT");
    if (path.isEmpty())
        GTEST_SKIP() << "set MILTENA_SCREENSHOT to the picture's path";
    ProgramFixture program;
    program.app.driveEntries = [] { return QStringList{QStringLiteral("c: [root]"), QStringLiteral("f: [STICK]")}; };
    program.app.ownDrive = QStringLiteral("f:");
    Form1& form = program.app.form1();
    form.Load();
    form.Text2().setText(QStringLiteral("残 1234MB"));
    form.setCellText(0, QStringLiteral("写真 2000年春 (残 1234MB 00.4.11)"));
    const QStringList folders{QStringLiteral("DATA"), QStringLiteral("PHOTO"), QStringLiteral("WORK")};
    int cell = 1;
    for (const QString& folder : folders) {
        form.setCellText(cell++, folder);
        for (int sub = 1; sub <= 12; ++sub)
            form.setCellText(cell++, QStringLiteral("   %1_%2").arg(folder.left(3)).arg(sub, 2, 10, QLatin1Char('0')));
    }
    ProgramFixture::settle();
    ASSERT_TRUE(form.window()->grab().save(path));
}

}  // namespace
