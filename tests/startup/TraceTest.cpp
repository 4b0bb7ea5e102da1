/*
 * Exercises the debug log through a whole test App: run.FlgDbg decides whether DbgOut writes,
 * turnOn sets that flag and starts Debug.txt anew, and setDbg does the same from a line of text.
 * Each case builds its own TextTestApp, so the flag, the folder and the simulated write failures
 * start fresh. Results are read back from the program folder as raw bytes.
 */
#include "startup/DebugSwitch.h"
#include "startup/Trace.h"

#include "support/TextFiles.h"
#include "support/TextTestApp.h"

#include <gtest/gtest.h>

TEST(Trace, OffWritesNothing)
{
    TextTestApp t;
    t.app().trace().DbgOut("x");
    EXPECT_FALSE(t.folder.exists("Debug.txt"));
}

TEST(Trace, TurnOnStartsTheLogAnewAndLinesAreQuoted)
{
    TextTestApp t;
    t.folder.writeFile("Debug.txt", "old run\r\n");
    Trace& trace = t.app().trace();
    trace.turnOn();
    EXPECT_EQ(t.app().run.FlgDbg, 1);
    EXPECT_EQ(trace.logName(), "Debug.txt");
    trace.DbgOut(QStringLiteral("say \"hi\" 〜"));
    // Quotes inside the text are neither doubled nor escaped, and 〜 comes out as the Shift-JIS
    // pair 81 60.
    EXPECT_EQ(t.folder.readFile("Debug.txt"),
              QByteArray("\"DBG0\"\r\n\"say \"hi\" \x81\x60\"\r\n"));
    // Turning on again with the flag already 1 still replaces the file, so the earlier line is
    // gone.
    trace.turnOn();
    EXPECT_EQ(t.folder.readFile("Debug.txt"), traceLogBytes({"DBG0"}));
}

TEST(Trace, TurningOffKeepsTheLog)
{
    TextTestApp t;
    t.app().trace().turnOn();
    t.app().run.FlgDbg = 0;
    t.app().trace().DbgOut("lost");
    EXPECT_EQ(t.folder.readFile("Debug.txt"), traceLogBytes({"DBG0"}));
}

TEST(Trace, FailedAppendLosesThatLineOnly)
{
    TextTestApp t;
    t.app().trace().turnOn();
    t.files.failAppend = true;
    t.app().trace().DbgOut("lost");
    t.files.failAppend = false;
    t.app().trace().DbgOut("kept");
    EXPECT_EQ(t.folder.readFile("Debug.txt"), traceLogBytes({"DBG0", "kept"}));
}

TEST(Trace, FailedCreateStillTracesLaterLines)
{
    TextTestApp t;
    t.files.failReplace = true;
    t.app().trace().turnOn();
    EXPECT_EQ(t.app().run.FlgDbg, 1);
    // The append creates the file the failed turnOn could not, so the log has no DBG0 line.
    t.app().trace().DbgOut("later");
    EXPECT_EQ(t.folder.readFile("Debug.txt"), traceLogBytes({"later"}));
}

TEST(SetDbg, SwitchLines)
{
    struct Case { QString line; bool on; };
    // Spaces around name and value are dropped and full-width letters count as half-width, but
    // case matters: ON and On pass, on does not. A tab or a full-width space at either end is not
    // dropped and spoils the match.
    const Case cases[] = {
        {"DBG=ON", true}, {"DBG=On", true}, {QStringLiteral("DBG = ＯＮ"), true},
        {QStringLiteral("  DBG  =  Ｏｎ  "), true},
        {"DBG=on", false}, {"dbg=ON", false}, {"DBG=OFF", false}, {"DBG=", false},
        {"'DBG=ON", false}, {"=DBG=ON", false}, {"DBG ON", false}, {"\tDBG=ON", false},
        {"DBG=ON\t", false}, {QStringLiteral("DBG=ON　"), false}, {"", false}, {"hello", false},
    };
    for (const Case& c : cases) {
        // A new folder for each line, or the Debug.txt of an earlier ON case would still be there
        // for an OFF case.
        TextTestApp t;
        setDbg(t.app(), c.line);
        EXPECT_EQ(t.app().run.FlgDbg, c.on ? 1 : 0) << c.line.toStdString();
        EXPECT_EQ(t.folder.exists("Debug.txt"), c.on) << c.line.toStdString();
    }
}

TEST(SetDbg, TracesItsExitLineWhenOn)
{
    TextTestApp t;
    setDbg(t.app(), QStringLiteral("DBG = ＯＮ"));
    // The exit line shows the switch line as it was passed, its full-width letters not narrowed.
    EXPECT_EQ(t.folder.readFile("Debug.txt"),
              traceLogBytes({"DBG0", "Exit setDbg Str1 = [DBG = \x82\x6e\x82\x6d], FlgDbg = 1"}));  // ＯＮ
}
