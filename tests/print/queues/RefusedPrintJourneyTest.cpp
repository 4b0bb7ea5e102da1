#include "QueueFixture.h"

#include "base/Platform.h"
#include "mainwin/Form1.h"
#include "mainwin/tk/TextBox.h"
#include "print/frmLabelPos.h"
#include "support/ProgramRun.h"
#include "support/TextFiles.h"
#include "windows/AppWindows.h"

#include <QDir>

namespace {

TEST_F(QueueTest, ARefusedLabelIsReportedWithThePrinterAndTheHistoryStaysWritten)
{
    struct Case {
        const char* what;
        bool (PrintServer::*refuse)(const QString&);
    };
    const Case cases[] = {{"queue rejecting jobs", &PrintServer::reject},
                          {"printer removed", &PrintServer::remove}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(server->addQueue("doomed", "Margins")) << server->lastError.toStdString();
        ProgramRun program;
        TempProgramFolder disk;
        disk.makeFolder("DATA");
        program.pinRemovableDisk(disk.path());
        const QByteArray history = crLfLines({"'DBG=ON", "Q7-40916"});
        program.folder.writeFile("Kelvo.hst", history);
        QtPrintSurface surface(program.folder.path(), program.clock, [&program](const QString& text, bool exclamation) {
            program.app().ui.MsgBox(text, exclamation ? mb::Exclamation : mb::OKOnly);
        }, builtPrintQueues());
        surface.printer().setPrinterName(QStringLiteral("doomed"));
        surface.setPrinterChosen(true);
        program.surface = &surface;
        ASSERT_TRUE(program.start());
        program.pickDrive("f:");
        ProgramRun::type("REFUSED");
        ProgramRun::press(Qt::Key_F9);
        ASSERT_TRUE(windowsOf(program.app()).labelPos().isLoaded());
        program.folder.writeFile("Kelvo.hst", {});
        ASSERT_TRUE((server.get()->*c.refuse)(QStringLiteral("doomed"))) << server->lastError.toStdString();
        const auto before = program.messages().prompts.size();
        // The catalogue's files settle once the scan handed to it is written.
        program.app().finishCatalogueWrites();
        const QStringList filesBefore = QDir(program.folder.path()).entryList(QDir::Files | QDir::Hidden);

        program.clickSquare(0);

        const auto& prompts = program.messages().prompts;
        ASSERT_EQ(prompts.size(), before + 1);
        EXPECT_EQ(prompts.back().text, QStringLiteral("印刷できません。\ndoomed"));
        EXPECT_EQ(prompts.back().buttons & mb::Exclamation, mb::Exclamation);
        EXPECT_FALSE(prompts.back().title.has_value()) << "the application's title";
        EXPECT_EQ(program.folder.readFile("Kelvo.hst"), history) << "the history is written first";
        EXPECT_EQ(QDir(program.folder.path()).entryList(QDir::Files | QDir::Hidden), filesBefore) << "no PDF";
        EXPECT_TRUE(server->jobs().empty());
        server->remove(QStringLiteral("doomed"));
    }
}

}  // namespace
