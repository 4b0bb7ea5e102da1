#include "LabelProgram.h"

#include "catalogue/SqliteCatalogue.h"
#include "support/StoredListDamage.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

const QDateTime Scanned(QDate(2026, 12, 20), QTime(10, 30, 0));
// The scan time of the second disk. Its one-digit day, hour and minute show the padding in the
// output: 2026/11/03 09:05.
const QDateTime Rescanned(QDate(2026, 11, 3), QTime(9, 5, 0));

// Both disks share the serial and the letter; the label alone makes them two entries.
DiskRecord diskOf(const QString& label, const QString& title, const QDateTime& scanned,
                  const QList<CatalogueLine>& lines)
{
    const DiskIdentity identity{label, 0x1A2B3C4D, QStringLiteral("FAT32"), 8'000'000'000, QStringLiteral("F")};
    return {identity, title, QStringLiteral("残 1234MB"), scanned, QStringLiteral("F:"), QStringLiteral("F:\\"),
            identity.totalBytes, lines};
}

// Two disks; names with a comma, a quotation mark and a tab show the quoting of each format.
struct LabelCatalogueTest : ::testing::Test {
    LabelProgram label;
    // Both numbers are 0 until fill() has run.
    int64_t photo = 0;
    int64_t work = 0;

    // The program runs in this same folder, so it reads the file that fill() writes.
    QString catalogueFile() const { return label.folder.filePath(CatalogueFileName); }

    // Called by each test that needs disks and not in a SetUp(), as other tests need a folder
    // without a catalogue or with a damaged one. The catalogue is a local, so its connection is
    // closed before the program opens the file.
    void fill()
    {
        SqliteCatalogue catalogue(catalogueFile());
        photo = catalogue.recordScan(diskOf(QStringLiteral("PHOTO"), QStringLiteral("旅行 (残 1234MB 26.12.20)"), Scanned,
                                            {{0, QStringLiteral("写真")},
                                             {1, QStringLiteral("2024年夏休み")},
                                             {1, QStringLiteral("Kyoto, \"old\"")},
                                             {0, QStringLiteral("readme.txt")}}));
        work = catalogue.recordScan(diskOf(QStringLiteral("WORK"), QStringLiteral("仕事"), Rescanned,
                                           {{0, QStringLiteral("WORK")}, {1, QStringLiteral("tab\there")}}));
    }

    QString id(int64_t disk) const { return QString::number(disk); }
};

TEST_F(LabelCatalogueTest, FindPrintsEachHitWithItsDiskDateLineAndParent)
{
    fill();
    struct Case {
        QStringList arguments;
        QString out;
        int exitCode = 0;
    };
    const Case cases[] = {
        {{"find", "夏"}, id(photo) + "\t旅行 (残 1234MB 26.12.20)\t2026/12/20 10:30\t2024年夏休み\t写真\n"},
        // Latin letters match in either case; a tab inside a name, which would split the line, is written as \x09.
        {{"find", "TAB"}, id(work) + "\t仕事\t2026/11/03 09:05\ttab\\x09here\tWORK\n"},
        {{"find", "kyoto", "--format", "csv"},
         "disk,title,scanned,line,parent\r\n" + id(photo)
             + ",旅行 (残 1234MB 26.12.20),2026/12/20 10:30,\"Kyoto, \"\"old\"\"\",写真\r\n"},
        {{"find", "kyoto", "--format=json"},
         "[{\"disk\": " + id(photo) + ", \"title\": \"旅行 (残 1234MB 26.12.20)\", \"scanned\": \"2026/12/20 10:30\", "
             "\"line\": \"Kyoto, \\\"old\\\"\", \"parent\": \"写真\"}]\n"},
        // A root entry has no parent; a title matches with no line.
        {{"find", "readme"}, id(photo) + "\t旅行 (残 1234MB 26.12.20)\t2026/12/20 10:30\treadme.txt\t\n"},
        {{"find", "仕事"}, id(work) + "\t仕事\t2026/11/03 09:05\t\t\n"},
        // Nothing found fails, as grep does, with the format's empty output.
        {{"find", "nowhere"}, "", 1},
        {{"find", "nowhere", "--format", "csv"}, "disk,title,scanned,line,parent\r\n", 1},
        {{"find", "nowhere", "--format", "json"}, "[]\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const LabelRun run = label.run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errText().toStdString();
        EXPECT_EQ(run.outText(), c.out);
        EXPECT_EQ(run.errText(), QString());
    }
}

TEST_F(LabelCatalogueTest, ListShowsTheDisksAndExportPrintsOneDisksListAsListDoes)
{
    fill();
    struct Case {
        QStringList arguments;
        QString out;
    };
    // The last field counts the disk's lines: four for the photo disk and two for the work disk.
    const QString photoRow = id(photo) + "\t旅行 (残 1234MB 26.12.20)\t2026/12/20 10:30\tF:\t4\n";
    const QString workRow = id(work) + "\t仕事\t2026/11/03 09:05\tF:\t2\n";
    // The text export starts with the title and indents a level 1 name by three spaces. The CSV
    // export leaves the title out and numbers the lines from 1. JSON can escape a tab, so there
    // the name keeps it, while the text output of find turns it into a space.
    const Case cases[] = {
        {{"catalogue", "list"}, photoRow + workRow},
        {{"catalogue", "list", "--format", "csv"},
         "id,title,scanned,drive,lines\r\n" + id(photo) + ",旅行 (残 1234MB 26.12.20),2026/12/20 10:30,F:,4\r\n"
             + id(work) + ",仕事,2026/11/03 09:05,F:,2\r\n"},
        {{"catalogue", "list", "--format", "json"},
         "[{\"id\": " + id(photo) + ", \"title\": \"旅行 (残 1234MB 26.12.20)\", \"scanned\": \"2026/12/20 10:30\", "
             "\"drive\": \"F:\", \"lines\": 4}, {\"id\": " + id(work) + ", \"title\": \"仕事\", \"scanned\": "
             "\"2026/11/03 09:05\", \"drive\": \"F:\", \"lines\": 2}]\n"},
        {{"catalogue", "export", id(photo)},
         "旅行 (残 1234MB 26.12.20)\n写真\n   2024年夏休み\n   Kyoto, \"old\"\nreadme.txt\n"},
        {{"catalogue", "export", id(photo), "--format", "csv"},
         "level,name,line\r\n0,写真,1\r\n1,2024年夏休み,2\r\n1,\"Kyoto, \"\"old\"\"\",3\r\n0,readme.txt,4\r\n"},
        {{"catalogue", "export", id(work), "--format", "json"},
         "{\"title\": \"仕事\", \"lines\": [{\"level\": 0, \"name\": \"WORK\"}, {\"level\": 1, \"name\": \"tab\\there\"}]}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const LabelRun run = label.run(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.errText().toStdString();
        EXPECT_EQ(run.outText(), c.out);
    }
}

TEST_F(LabelCatalogueTest, RemoveForgetsTheDiskAndItsLinesAndRefusesOneNotThere)
{
    fill();
    const LabelRun removed = label.run({"catalogue", "remove", id(photo)});
    EXPECT_EQ(removed.exitCode, 0) << removed.errText().toStdString();
    // A removal that succeeds prints nothing, so the exit code is the only answer.
    EXPECT_EQ(removed.outText(), QString());
    EXPECT_EQ(label.run({"catalogue", "list"}).outText(), id(work) + "\t仕事\t2026/11/03 09:05\tF:\t2\n");
    // The text stood only in the removed disk's list, so no hit shows that its lines have left the
    // search too.
    EXPECT_EQ(label.run({"find", "夏"}).outText(), QString());

    // The same command again now names a disk that is not there: exit code 1, not 2, since the
    // arguments are well formed.
    const LabelRun again = label.run({"catalogue", "remove", id(photo)});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.errText(), "miltena-label: the catalogue has no disk " + id(photo)
                                   + " (catalogue list shows the disks)\n");
    EXPECT_EQ(SqliteCatalogue(catalogueFile()).disks().size(), 1);
}

TEST_F(LabelCatalogueTest, UsageErrorsAndMissingDisksAreRefusedWithTheirReason)
{
    fill();
    struct Case {
        QStringList arguments;
        int exitCode;
        QString reason;
    };
    const Case cases[] = {
        {{"find"}, 2, "find needs a text to look for"},
        {{"find", " "}, 2, "find needs a text to look for"},
        {{"find", "a", "b"}, 2, "find takes one text"},
        {{"find", "a", "--format", "xml"}, 2, "--format is text, csv or json, not xml"},
        {{"find", "a", "--position", "3"}, 2, "find does not take --position"},
        {{"find", "a", "--format", "csv", "--format=json"}, 2, "--format is given twice"},
        {{"catalogue"}, 2, "catalogue needs list, export, remove or copy"},
        {{"catalogue", "copy"}, 2, "catalogue copy needs --from CATALOGUE and --to CATALOGUE"},
        {{"catalogue", "copy", "--from", "a.db"}, 2, "catalogue copy needs --from CATALOGUE and --to CATALOGUE"},
        {{"catalogue", "copy", "--from", "a.db", "--to", "a.db"}, 2, "catalogue copy needs two catalogues"},
        {{"catalogue", "copy", "--from", "a.db", "--to", "b.db", "x"}, 2, "unexpected argument x"},
        {{"catalogue", "copy", "--from", "missing.db", "--to", "b.db"}, 1, "no catalogue missing.db"},
        {{"find", "a", "--from", "a.db"}, 2, "find does not take --from"},
        {{"find", "a", "--catalogue"}, 2, "--catalogue needs a value"},
        {{"find", "a", "--catalogue", "missing.db"}, 1, "no catalogue missing.db"},
        {{"catalogue", "list", "--catalogue", "missing.db"}, 1, "no catalogue missing.db"},
        {{"find", "a", "--catalogue", " "}, 2, "--catalogue needs a catalogue"},
        {{"sheets", "--catalogue", "a.db"}, 2, "sheets does not take --catalogue"},
        // A password on a command line is seen by every user of the computer: refused, never shown.
        {{"find", "a", "--catalogue", "postgresql://me:hunter2@/db"}, 1, "URI にパスワードを書かないでください"},
        {{"find", "a", "--catalogue", "postgresql:///db?password=hunter2"}, 1, "URI にパスワードを書かないでください"},
        {{"catalogue", "show"}, 2, "unknown command catalogue show"},
        {{"catalogue", "list", "F:"}, 2, "catalogue list does not take F:"},
        {{"catalogue", "export"}, 2, "catalogue export needs a disk number"},
        {{"catalogue", "export", "abc"}, 2, "catalogue export needs a disk number, as catalogue list shows, not abc"},
        {{"catalogue", "remove", "-1"}, 2, "unknown option -1"},
        {{"catalogue", "remove", "0"}, 2, "catalogue remove needs a disk number, as catalogue list shows, not 0"},
        {{"catalogue", "remove", "1", "2"}, 2, "catalogue remove takes one disk number"},
        {{"catalogue", "remove", "1", "--format", "csv"}, 2, "catalogue remove does not take --format"},
        {{"catalogue", "export", "999"}, 1, "the catalogue has no disk 999"},
        {{"catalogue", "remove", "999"}, 1, "the catalogue has no disk 999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const LabelRun run = label.run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.errText().contains(c.reason)) << run.errText().toStdString();
        EXPECT_FALSE(run.errText().contains("hunter2"));
        EXPECT_EQ(run.outText(), QString());
    }
    EXPECT_EQ(SqliteCatalogue(catalogueFile()).disks().size(), 2);
}

TEST_F(LabelCatalogueTest, HelpNamesTheCatalogueCommands)
{
    // Asking either command for help gives a text that covers both, on the output and with exit
    // code 0.
    for (const QStringList& arguments : {QStringList{"catalogue", "--help"}, QStringList{"find", "--help"}}) {
        const LabelRun run = label.run(arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.outText().contains("miltena-label find TEXT [--format text|csv|json]"));
        EXPECT_TRUE(run.outText().contains("miltena-label catalogue remove ID"));
    }
}

TEST_F(LabelCatalogueTest, AFolderWithNoCatalogueHoldsNoDisksAndGetsNoFile)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        QString out;
    };
    const Case cases[] = {
        {{"find", "夏"}, 1, ""},
        {{"find", "夏", "--format", "json"}, 1, "[]\n"},
        {{"catalogue", "list", "--format", "csv"}, 0, "id,title,scanned,drive,lines\r\n"},
        {{"catalogue", "export", "1"}, 1, ""},
        {{"catalogue", "remove", "1"}, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const LabelRun run = label.run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errText().toStdString();
        EXPECT_EQ(run.outText(), c.out);
    }
    EXPECT_FALSE(label.folder.exists(CatalogueFileName));
}

// A stored list that cannot be decoded in a sound file: its disk is reported as damaged
// with status 1, never exported as a disk without lines; the other disk reads as before.
TEST_F(LabelCatalogueTest, ADiskWhoseStoredListCannotBeReadIsReportedDamagedNotEmpty)
{
    fill();
    overwriteStoredList(catalogueFile(), photo, QByteArray("\x93garbage\x00\x01", 10));
    const QString damaged = "miltena-label: disk " + id(photo) + QStringLiteral(": 目録の「旅行 (残 1234MB 26.12.20)」の一覧は"
                                                                    "壊れていて読めません。 (catalogue remove ")
                            + id(photo) + " forgets it)\n";
    struct Case {
        QStringList arguments;
        int exitCode;
        QString out;
        QString err;
    };
    const Case cases[] = {
        {{"catalogue", "export", id(photo)}, 1, "", damaged},
        {{"catalogue", "export", id(photo), "--format", "json"}, 1, "", damaged},
        {{"catalogue", "list"}, 1, id(work) + "\t仕事\t2026/11/03 09:05\tF:\t2\n", damaged},
        {{"find", "夏"}, 1, "", damaged},
        {{"find", "tab", "--format", "csv"}, 0,
         "disk,title,scanned,line,parent\r\n" + id(work) + ",仕事,2026/11/03 09:05,tab\there,WORK\r\n", ""},
        {{"catalogue", "export", id(work)}, 0, "仕事\nWORK\n   tab\\x09here\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const LabelRun run = label.run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.outText(), c.out);
        EXPECT_EQ(run.errText(), c.err);
    }
}

TEST_F(LabelCatalogueTest, ADamagedCatalogueIsKeptAsideAsTheWindowKeepsItAndTheRunFails)
{
    // These bytes are no SQLite database, so the program has to move the file aside before it can
    // go on.
    const QByteArray garbage(8192, 'x');
    label.folder.writeFile(CatalogueFileName, garbage);
    const LabelRun run = label.run({"find", "夏"});
    EXPECT_EQ(run.exitCode, 1);
    // The program takes the date from the system clock, so the expected name is built from today's
    // date and not from a fixed one.
    const QString aside = CatalogueFileName + "-corrupt-" + QDate::currentDate().toString("yyyyMMdd");
    EXPECT_TRUE(run.errText().contains("ディスク目録が壊れていたため")) << run.errText().toStdString();
    EXPECT_TRUE(run.errText().contains(aside)) << run.errText().toStdString();
    // The run fails with no output, so a damaged catalogue cannot be mistaken for a search without
    // hits, which would end with 0.
    EXPECT_EQ(run.outText(), QString());
    EXPECT_EQ(label.folder.readFile(aside), garbage);
}

}  // namespace
