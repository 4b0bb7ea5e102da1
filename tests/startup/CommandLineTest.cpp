#include "support/ProcessRun.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct ProgramOutput {
    // Stays -1 when the wait for the program fails, is -2 after a crash or abort, and is the exit
    // code otherwise.
    int status = -1;
    QString out;
    QStringList errorLines;
};

// The real program, started with the given arguments and display variables and nothing
// else from the display: no X server, no Wayland, no platform chosen for it.
// With `until`, the program is ended once a line of its standard error starts with it: a run
// that reaches a message box would wait there for an answer.
ProgramOutput runProgram(const QStringList& arguments, const QStringList& display, const QString& until = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
        environment.remove(QString::fromLatin1(name));
    for (const QString& setting : display)
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    const ProcessCall call{.program = QStringLiteral(MILTENA_APP_DIR "/miltena-print"), .arguments = arguments,
                           .environment = environment};
    if (!until.isEmpty()) {
        StartedProcess program(call);
        program.waitUntil([&] { return ("\n" + program.err()).contains("\n" + until.toUtf8()); });
        const ProcessResult killed = program.kill();
        return {-3, killed.outText(), killed.errText().split('\n', Qt::SkipEmptyParts)};
    }
    const ProcessResult run = runProcess(call);
    if (run.timedOut)
        return {};
    ProgramOutput output;
    output.status = run.exitCode == -1 ? -2 : run.exitCode;
    output.out = run.outText();
    output.errorLines = run.errText().split('\n', Qt::SkipEmptyParts);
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
    EXPECT_TRUE(help.out.startsWith("Usage: miltena-print [--help | --version] [Qt options]\n")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("\n  " MILTENA_APP_DIR "\n")) << "names the program folder, here build/app";
    for (const char* kept : {"Kelvo.hst", "*.Mnt", "Printers.map", "Drives.map", "Catalogue.db", "Debug.txt",
                             "Print-YYYYMMDD-HHMMSS.pdf", "Title.txt"})
        EXPECT_TRUE(help.out.contains(QLatin1String(kept))) << "--help names " << kept;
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

bool hasLineStartingWith(const QStringList& lines, const QString& start)
{
    return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.startsWith(start); });
}

// Qt takes its own options, here on the offscreen platform; whatever it leaves is refused with
// the usage before any window. A run that gets past the refusal is ended at the font check,
// as the fonts are hidden from it.
TEST(CommandLine, QtTakesItsOwnOptionsAndAnyOtherArgumentIsAUsageErrorWithStatusTwo)
{
    QTemporaryDir fonts;
    ASSERT_TRUE(fonts.isValid());
    QFile config(fonts.filePath(QStringLiteral("fonts.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + fonts.path().toUtf8() + "</cachedir></fontconfig>\n");
    config.close();
    const QStringList noFonts{"FONTCONFIG_FILE=" + config.fileName()};
    const QString usage = QStringLiteral("Usage: miltena-print [--help | --version] [Qt options]");
    const QString fontMissing = QStringLiteral("The Japanese font IPAPGothic is missing");
    struct Case {
        QStringList arguments;
        const char* refusal;  // none: Qt took every argument
    };
    const Case cases[] = {
        {{"-platform", "offscreen", "--bogus"}, "miltena-print: unknown option --bogus"},
        {{"-platform", "offscreen", "-style", "Fusion", "-reverse", "-x"}, "miltena-print: unknown option -x"},
        {{"-platform", "offscreen", "sheet.Mnt"}, "miltena-print: unexpected argument sheet.Mnt"},
        {{"-platform", "offscreen", "-style", "Fusion", "-reverse", "-session", "s1"}, nullptr},
        {{"--platform", "offscreen"}, nullptr},
    };
    for (const Case& c : cases) {
        const std::string name = c.arguments.join(' ').toStdString();
        const ProgramOutput output = runProgram(c.arguments, noFonts, c.refusal ? QString() : fontMissing);
        const QString said = output.errorLines.join('\n');
        if (c.refusal) {
            EXPECT_EQ(output.status, 2) << name;
            EXPECT_TRUE(hasLineStartingWith(output.errorLines, QLatin1String(c.refusal))) << name << ": " << said.toStdString();
            EXPECT_TRUE(output.errorLines.contains(usage)) << name << ": " << said.toStdString();
        } else {
            EXPECT_TRUE(hasLineStartingWith(output.errorLines, fontMissing)) << name << ": " << said.toStdString();
            EXPECT_FALSE(output.errorLines.contains(usage)) << name << ": " << said.toStdString();
        }
        EXPECT_TRUE(output.out.isEmpty()) << name;
    }
}

}  // namespace
