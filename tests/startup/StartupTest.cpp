#include "mainwin/Form1.h"
#include "program/Startup.h"
#include "support/ProcessRun.h"
#include "support/ProgramFixture.h"
#include "windows/AppWindows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString narrowScreenMessage = QStringLiteral("解像度 800×600 以上で御使用ください。");

TEST(Startup, RefusesAScreenNarrowerThan800PixelsBeforeReadingAnything)
{
    struct Case { double widthPixels; bool starts; };
    // 799 and 800 lie on either side of the limit. The screen takes its size at 15 units a pixel,
    // so 800 pixels are passed as 12000.
    for (const Case c : {Case{640, false}, Case{799, false}, Case{800, true}, Case{1024, true}}) {
        ProgramFixture fixture;
        fixture.ui.setScreen(Screen{c.widthPixels * 15, 600 * 15, 15});
        // Without its sheet a start on a wide enough screen also ends with one message, but a
        // different one. Seeing the screen message alone on a narrow screen therefore shows that
        // the width is checked before the sheet is looked for.
        QFile::remove(fixture.app.programFile(QStringLiteral("Q7-40916.Mnt")));
        startProgram(fixture.app);
        const auto& prompts = fixture.messages().prompts;
        // Must stop the test on a wrong count, since prompts[0] is read next.
        ASSERT_EQ(prompts.size(), 1u) << c.widthPixels;
        EXPECT_EQ(prompts[0].text == narrowScreenMessage, !c.starts) << c.widthPixels;
        EXPECT_EQ(prompts[0].buttons, 0);
        EXPECT_TRUE(fixture.ui.ended());
    }
}

TEST(Startup, MakesTheProgramFolderCurrentAndShowsTheMainWindowWithTheDefaultSheet)
{
    ProgramFixture fixture;
    QDir::setCurrent(QDir::tempPath());
    ASSERT_TRUE(startProgram(fixture.app));
    EXPECT_EQ(QDir::currentPath(), QDir(fixture.app.programFolder).canonicalPath());
    EXPECT_EQ(fixture.app.run.MntName, QStringLiteral("Q7-40916"));
    EXPECT_FLOAT_EQ(fixture.app.mntPara.LblWidth, 86);
    EXPECT_EQ(fixture.app.mntPara.NumRow, 5);
    EXPECT_TRUE(windowsOf(fixture.app).form1().window()->isVisible());
    EXPECT_TRUE(fixture.messages().prompts.empty());
}

TEST(Startup, EndsWithAMessageWhenTheSheetOfTheHistoryIsMissing)
{
    ProgramFixture fixture;
    QFile history(fixture.app.programFile(QStringLiteral("Kelvo.hst")));
    ASSERT_TRUE(history.open(QIODevice::WriteOnly));
    history.write("'DBG=ON\r\nLbl12\r\n");
    history.close();
    EXPECT_FALSE(startProgram(fixture.app));
    EXPECT_EQ(fixture.app.run.MntName, QStringLiteral("Lbl12"));
    ASSERT_EQ(fixture.messages().prompts.size(), 1u);
    EXPECT_EQ(fixture.messages().prompts[0].text, QStringLiteral("用紙設定ファイルがありません"));
    EXPECT_EQ(fixture.messages().prompts[0].buttons, 0);
    EXPECT_FALSE(windowsOf(fixture.app).form1().isLoaded() && windowsOf(fixture.app).form1().window()->isVisible());
}

// The real program on a system without fonts: its window's text would be empty boxes, so the
// terminal is where the user reads why it does not start.
TEST(Startup, WithoutFontsTheMissingFontIsAlsoWrittenToStandardError)
{
    QTemporaryDir empty;
    const QString config = empty.filePath("fonts.conf");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\n<fontconfig><dir>" + QFile::encodeName(empty.path())
               + "</dir><cachedir>" + QFile::encodeName(empty.path()) + "</cachedir></fontconfig>\n");
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FONTCONFIG_FILE", config);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_QPA_FONTDIR", empty.path());
    StartedProcess program({.program = QStringLiteral(MILTENA_APP_DIR "/miltena-print"), .environment = environment});
    ASSERT_TRUE(program.started());
    const QByteArray expected = "The Japanese font IPAPGothic is missing: install the package fonts-ipafont-gothic.\n";
    // The message box then waits for its OK, so the test ends the program itself.
    program.waitUntil([&] { return program.err().contains(expected); });
    const QByteArray said = program.kill().err;
    EXPECT_TRUE(said.contains(expected)) << said.toStdString();
}

}  // namespace
