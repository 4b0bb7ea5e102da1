#include "Pictures.h"

#include "mainwin/Form1.h"
#include "support/FakeMainWindowParts.h"
#include "support/ProgramFixture.h"
#include "windows/AppWindows.h"

#include <QDir>
#include <QPixmap>
#include <cstdio>

bool drawMainWindow(const QString& folder)
{
    CountingDiskCommands disk;
    FixedDriveList drives{{QStringLiteral("c: [root]"), QStringLiteral("f: [STICK]")}, QStringLiteral("f:")};
    ProgramFixture program;
    Form1& form = openWindows(program.app, disk, drives).form1();
    form.Load();
    form.Text2().setText(QStringLiteral("残 1234MB"));
    form.setCellText(0, QStringLiteral("写真 2000年春 (残 1234MB 00.4.11)"));
    const QStringList folders{QStringLiteral("DATA"), QStringLiteral("PHOTO"), QStringLiteral("WORK")};
    int cell = 1;
    for (const QString& name : folders) {
        form.setCellText(cell++, name);
        for (int sub = 1; sub <= 12; ++sub)
            form.setCellText(cell++, QStringLiteral("   %1_%2").arg(name.left(3)).arg(sub, 2, 10, QLatin1Char('0')));
    }
    deliverQueuedEvents();
    const QString target = QDir(folder).filePath(QStringLiteral("main-window.png"));
    if (form.window()->grab().save(target))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
    return false;
}
