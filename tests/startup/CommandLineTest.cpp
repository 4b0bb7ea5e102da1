#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ProgramOutput {
    int status = -1;
    QString out;
    QStringList errorLines;
};

// The real program, started with the given arguments and display variables and nothing
// else from the display: no X server, no Wayland, no platform chosen for it.
ProgramOutput runProgram(const QStringList& arguments, const QStringList& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
        environment.remove(QString::fromLatin1(name));
    for (const QString& setting : display)
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(MILTENA_APP_DIR "/miltena-print"), arguments);
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    ProgramOutput output;
    output.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -2;
    output.out = QString::fromUtf8(program.readAllStandardOutput());
    output.errorLines = QString::fromUtf8(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    return output;
}

TEST(CommandLine, HelpAndVersionPrintAndEndWithoutADisplay)
{
    const ProgramOutput version = runProgram({"--version"}, {});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "miltena-print 1.0\n");
    EXPECT_TRUE(version.errorLines.isEmpty()) << version.errorLines.join('\n').toStdString();

    const ProgramOutput help = runProgram({"--help"}, {});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: miltena-print [--help | --version]\n")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("\n  " MILTENA_APP_DIR "\n")) << "names the program folder, here build/app";
    EXPECT_TRUE(help.errorLines.isEmpty()) << help.errorLines.join('\n').toStdString();
}

TEST(CommandLine, WithoutAReachableDisplayOneLineSaysSoAndTheStatusIsOne)
{
    struct Case {
        const char* name;
        QStringList display;
        const char* said;
    };
    // A Wayland session has its runtime folder, where the compositor's socket would be.
    const QTemporaryDir runtime;
    const Case cases[] = {
        {"no display at all", {}, "DISPLAY is not set"},
        {"an X display that is not there", {"DISPLAY=:7351"}, "DISPLAY :7351 cannot be opened"},
        {"Wayland and XWayland both gone",
         {"DISPLAY=:7352", "WAYLAND_DISPLAY=miltena-gone-7352", "XDG_RUNTIME_DIR=" + runtime.path()},
         "DISPLAY :7352 cannot be opened"},
    };
    for (const Case& c : cases) {
        const ProgramOutput output = runProgram({}, c.display);
        EXPECT_EQ(output.status, 1) << c.name << " (an abort reads -2)";
        ASSERT_EQ(output.errorLines.size(), 1) << c.name << ":\n" << output.errorLines.join('\n').toStdString();
        EXPECT_TRUE(output.errorLines[0].startsWith("miltena-print: no display to show the window on"))
            << c.name << ": " << output.errorLines[0].toStdString();
        EXPECT_TRUE(output.errorLines[0].contains(c.said)) << c.name << ": " << output.errorLines[0].toStdString();
        EXPECT_TRUE(output.out.isEmpty()) << c.name;
    }
}

}  // namespace
