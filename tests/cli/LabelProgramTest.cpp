#include "LabelProgram.h"

#include "catalogue/SqliteCatalogue.h"

#include "support/PdfWords.h"
#include "support/SheetFileBytes.h"
#include "support/TextFiles.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kHistory = QStringLiteral("Kelvo.hst");

// The title line of a scan today with no saved title: " (残 123MB 26.12.20)".
QRegularExpression freshTitle(const QString& title = QString())
{
    // Month and day have no leading zero, so 5 March 2026 gives 26.3.5. Title and date are escaped
    // below, because a dot or bracket in them would otherwise act as part of the pattern.
    const QString date = QDate::currentDate().toString(QStringLiteral("yy.M.d"));
    return QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(title)
                              + QStringLiteral(" \\(残 \\d+(MB|KB) ")
                              + QRegularExpression::escape(date) + QStringLiteral("\\)$"));
}

// The names of a folder in the order the file system gives them, as the scan lists them.
QStringList listed(const QString& folder, QDir::Filters filters = QDir::Dirs | QDir::Files)
{
    // NoDotAndDotDot keeps the folder itself and its parent out, which would otherwise count as
    // two more entries.
    return QDir(folder).entryList(filters | QDir::NoDotAndDotDot, QDir::Unsorted);
}

// A disk of folders and files; lines() is what a scan of it must list.
struct Disk {
    TempProgramFolder root;

    Disk()
    {
        // The tree has a folder holding both a sub-folder and a file, a name outside ASCII, an
        // empty folder and a plain file at the root.
        root.makeFolder("DATA/OLD");
        root.writeFile("DATA/a.txt", "a");
        root.makeFolder(QStringLiteral("写真/2026"));
        root.makeFolder("WORK");
        root.writeFile("readme.txt", "r");
    }

    // Root entries, each followed by its sub-entries indented by three spaces.
    QStringList lines(bool plainFiles, bool rootOnly) const
    {
        const QDir::Filters filters = plainFiles ? QDir::Dirs | QDir::Files : QDir::Dirs;
        QStringList lines;
        for (const QString& name : listed(root.path(), filters)) {
            lines << name;
            // Without plainFiles, DATA is followed by OLD alone; with it, a.txt joins OLD, and
            // readme.txt gets a line with no sub-entries because it is not a folder.
            if (rootOnly || !QFileInfo(root.filePath(name)).isDir())
                continue;
            for (const QString& sub : listed(root.filePath(name), filters))
                lines << QStringLiteral("   ") + sub;
        }
        return lines;
    }
};

struct LabelProgramTest : ::testing::Test {
    LabelProgram label;
    Disk disk;

    LabelRun list(QStringList options = {})
    {
        return label.run(QStringList{"list", "--folder", disk.root.path()} + options);
    }
};

TEST_F(LabelProgramTest, ListsTheScanWithTheTitleLineAndIndentedSubEntries)
{
    struct Case {
        QStringList options;
        bool plainFiles;
        bool rootOnly;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"--files"}, true, false},
        {{"--root-only"}, false, true},
        {{"--files", "--root-only"}, true, true},
    };
    for (const Case& c : cases) {
        const LabelRun run = list(c.options);
        ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.errText().toStdString();
        QStringList lines = run.outText().split('\n');
        // Splitting output that ends in a line feed leaves an empty last string; taking that away
        // and then the title line leaves just the entries to compare.
        ASSERT_EQ(lines.takeLast(), "") << "every line ends with a line feed";
        EXPECT_TRUE(freshTitle().match(lines.takeFirst()).hasMatch());
        EXPECT_EQ(lines, disk.lines(c.plainFiles, c.rootOnly)) << c.options.join(' ').toStdString();
    }
}

TEST_F(LabelProgramTest, OnlyThePrintoutsLoadWhatDrawsAndOnlyThoseForAPrinterThePrintSystem)
{
    label.environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    const QString pdf = label.folder.filePath("out.pdf");
    struct Case {
        QStringList arguments;
        bool draws;
        bool asksPrinters;
    };
    const Case cases[] = {
        {{"--version"}, false, false},
        {{"list", "--folder", disk.root.path()}, false, false},
        {{"sheets"}, false, false},
        {{"find", "DATA"}, false, false},
        {{"catalogue", "list"}, false, false},
        {{"cd", "--folder", disk.root.path(), "-o", pdf}, true, false},
        {{"label", "--folder", disk.root.path(), "--position", "0", "-o", pdf}, true, false},
        // No -o: the default printer is asked for, and with none the PDF goes to the program folder.
        {{"mo", "--folder", disk.root.path()}, true, true},
        {{"cd", "--folder", disk.root.path(), "--printer", "nowhere"}, true, true},
    };
    const QStringList drawing{"libQt6Gui.so.6", "libfontconfig.so.1", "libfreetype.so.6"};
    for (const Case& c : cases) {
        const LabelRun run = label.run(c.arguments);
        const QStringList libraries = loadedLibraries(run);
        const std::string what = c.arguments.join(' ').toStdString();
        ASSERT_TRUE(libraries.contains("libQt6Core.so.6")) << run.errText().toStdString();
        for (const QString& library : drawing)
            EXPECT_EQ(libraries.contains(library), c.draws) << what << ": " << library.toStdString();
        EXPECT_EQ(libraries.contains("libcups.so.2"), c.asksPrinters) << what;
        // The catalogue is the folder's SQLite file: nothing of a server's loads.
        EXPECT_FALSE(libraries.contains("libpq.so.5")) << what;
        EXPECT_FALSE(libraries.contains("miltena-catalogue-server.so")) << what;
    }
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    EXPECT_FALSE(QDir(label.folder.path()).entryList({"Print-*.pdf"}).isEmpty()) << "mo without a printer";
}

TEST_F(LabelProgramTest, WithoutItsQueueModuleAPrintoutToAPrinterFailsNamingItAndAFileIsStillMade)
{
    ASSERT_TRUE(QFile::remove(label.folder.filePath("miltena-label-queues.so")));
    const LabelRun toPrinter = label.run({"cd", "--folder", disk.root.path(), "--printer", "office"});
    EXPECT_EQ(toPrinter.exitCode, 1);
    EXPECT_TRUE(toPrinter.errText().contains("miltena-label-queues.so")) << toPrinter.errText().toStdString();
    EXPECT_TRUE(QDir(label.folder.path()).entryList({"*.pdf"}).isEmpty());
    const QString pdf = label.folder.filePath("out.pdf");
    const LabelRun toFile = label.run({"cd", "--folder", disk.root.path(), "-o", pdf});
    EXPECT_EQ(toFile.exitCode, 0) << toFile.errText().toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// Without its server module, a folder whose catalogue is on a server fares as with a server
// that is down: the catalogue's one message, here naming the module, and the run's own
// outcome otherwise (the list is made, a look into the catalogue fails).
TEST_F(LabelProgramTest, WithoutItsServerModuleAServerHomeFaresAsAServerThatIsDown)
{
    const QString module = label.folder.filePath("miltena-catalogue-server.so");
    const QString nowhere = label.folder.filePath("no-server");
    const auto runs = [&](const QString& uri) {
        label.folder.writeFile("Catalogue.conf", ("server=" + uri + "\n").toUtf8());
        return QList<LabelRun>{label.run({"list", "--folder", disk.root.path()}), label.run({"find", "DATA"}),
                               label.run({"catalogue", "list"})};
    };
    const QList<LabelRun> down = runs("postgresql:///miltena?host=" + nowhere);
    const struct {
        const char* name;
        QByteArray contents;  // empty: no module at all
    } cases[] = {{"missing", {}}, {"not a module", "not an ELF file\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::remove(module) || !QFile::exists(module));
        if (!c.contents.isEmpty())
            label.folder.writeFile("miltena-catalogue-server.so", c.contents);
        const QList<LabelRun> without = runs("postgresql://archive.example/miltena");
        for (qsizetype n = 0; n < down.size(); ++n) {
            EXPECT_EQ(without[n].exitCode, down[n].exitCode) << n;
            // The list's title line says the disk's free space, which other programs change.
            EXPECT_EQ(without[n].outText().section('\n', 1), down[n].outText().section('\n', 1)) << n;
            for (const LabelRun& run : {down[n], without[n]})
                EXPECT_TRUE(run.errText().startsWith(QStringLiteral("ディスク目録を開けません。目録なしで続けます。")))
                    << run.errText().toStdString();
            EXPECT_TRUE(without[n].errText().contains("miltena-catalogue-server.so")) << without[n].errText().toStdString();
        }
    }
    EXPECT_FALSE(label.folder.exists(CatalogueFileName)) << "the server's writes never go to a file instead";
}

TEST_F(LabelProgramTest, CsvAndJsonGiveEachLineItsLevel)
{
    // The comma and the quotes force escaping in both formats: CSV expects "a,""b""" with the
    // quotes doubled, and JSON expects a,\"b\" with backslashes.
    disk.root.makeFolder(QStringLiteral("a,\"b\""));
    QStringList csv{"level,name,line"};
    QStringList json;
    int number = 0;
    for (const QString& line : disk.lines(false, false)) {
        // No root name in this tree begins with spaces, so the indent alone tells the level: "
        // OLD" becomes level 1 with the name OLD.
        const bool sub = line.startsWith("   ");
        const QString name = sub ? line.mid(3) : line;
        // Looking for a comma is enough here, since the one name with quotes has a comma too.
        const QString quoted = name.contains(',') ? '"' + QString(name).replace("\"", "\"\"") + '"' : name;
        csv << QStringLiteral("%1,%2,%3").arg(sub ? 1 : 0).arg(quoted).arg(++number);
        json << QStringLiteral("{\"level\": %1, \"name\": \"%2\"}")
                    .arg(sub ? 1 : 0)
                    .arg(QString(name).replace("\"", "\\\""));
    }
    const LabelRun csvRun = list({"--format", "csv"});
    ASSERT_EQ(csvRun.exitCode, 0);
    EXPECT_EQ(csvRun.outText(), csv.join("\r\n") + "\r\n");

    const LabelRun jsonRun = list({"--format=json", "--title", "棚 \"A\""});
    ASSERT_EQ(jsonRun.exitCode, 0);
    // Splits the document into its title and its entries. The captured title still carries its
    // JSON escapes, so the expected title is written with backslashes as well.
    const QRegularExpressionMatch whole = QRegularExpression(
        "^\\{\"title\": \"(.*)\", \"lines\": \\[(.*)\\]\\}\n$").match(jsonRun.outText());
    ASSERT_TRUE(whole.hasMatch()) << jsonRun.outText().toStdString();
    EXPECT_TRUE(freshTitle(QStringLiteral("棚 \\\"A\\\"")).match(whole.captured(1)).hasMatch())
        << whole.captured(1).toStdString();
    EXPECT_EQ(whole.captured(2), json.join(", "));
}

TEST_F(LabelProgramTest, TitleComesFromTheOptionElseFromTheDisksTitleFile)
{
    // 写真 (残 1MB 00.4.11), as a CP932 file holds it.
    disk.root.writeFile("Title.txt", crLfLines({"\x8e\xca\x90\x5e (\x8e\x63 1MB 00.4.11)"}));
    // The size and date saved in the file must give way to today's values, with only 写真 kept. In
    // the second call the option wins although Title.txt is still there.
    EXPECT_TRUE(freshTitle(QStringLiteral("写真")).match(list().outText().section('\n', 0, 0)).hasMatch());
    EXPECT_TRUE(freshTitle(QStringLiteral("棚2")).match(list({"--title", QStringLiteral("棚2")}).outText().section('\n', 0, 0)).hasMatch());
}

TEST_F(LabelProgramTest, NothingIsWrittenUnlessTheTitleIsToBeSaved)
{
    // F: is the disk, pinned as a removable drive, as the window program would see it.
    label.folder.writeFile("Drives.map", ("F=removable " + disk.root.path() + "\n").toUtf8());
    const QStringList before = listed(label.folder.path());
    const QByteArray history = label.folder.readFile(kHistory);
    ASSERT_EQ(label.run({"list", "F:", "--title", "SHELF", "--no-catalogue"}).exitCode, 0);
    ASSERT_EQ(label.run({"label", "f:", "--position", "1", "-o", disk.root.filePath("../x.pdf"), "--no-catalogue"})
                  .exitCode,
              0);
    EXPECT_FALSE(disk.root.exists("Title.txt"));
    EXPECT_EQ(listed(label.folder.path()), before) << "no history, no PDF, no catalogue in the program folder";

    const LabelRun saved = label.run({"list", "F:", "--title", "SHELF", "--save-title"});
    ASSERT_EQ(saved.exitCode, 0) << saved.errText().toStdString();
    EXPECT_EQ(disk.root.readFile("Title.txt"), titleFileBytes(saved.outText().section('\n', 0, 0)));
    EXPECT_EQ(label.folder.readFile(kHistory), history);
    QFile::remove(disk.root.filePath("../x.pdf"));
}

// The command line keeps its scans and delivered printouts in the catalogue as the window
// does: the title given, and the cells printed.
TEST_F(LabelProgramTest, ScansAndPrintsAreKeptInTheCatalogue)
{
    label.folder.writeFile("Drives.map", ("F=removable " + disk.root.path() + "\n").toUtf8());
    ASSERT_EQ(label.run({"list", "F:", "--title", "SHELF"}).exitCode, 0);
    const LabelRun printed = label.run({"label", "f:", "--title", "棚の箱", "--position", "1", "-o", disk.root.filePath("../x.pdf")});
    ASSERT_EQ(printed.exitCode, 0) << printed.errText().toStdString();
    SqliteCatalogue catalogue(label.folder.filePath(CatalogueFileName));
    const QList<DiskSummary> disks = catalogue.disks();
    ASSERT_EQ(disks.size(), 1);
    EXPECT_TRUE(disks[0].title.startsWith(QStringLiteral("棚の箱 ("))) << disks[0].title.toStdString();
    const QList<PrintRecord> prints = catalogue.prints(disks[0].id);
    ASSERT_EQ(prints.size(), 1);
    EXPECT_EQ(prints[0].kind, QStringLiteral("label"));
    EXPECT_EQ(prints[0].position, 1);
    EXPECT_EQ(label.run({"find", "棚の"}).exitCode, 0);
    QFile::remove(disk.root.filePath("../x.pdf"));
}

TEST_F(LabelProgramTest, AFolderThatIsNoRemovableDriveKeepsNoTitle)
{
    // The tree is reached by --folder instead of a drive letter, so the request to save is passed
    // over without an error status.
    const LabelRun run = list({"--title", "SHELF", "--save-title"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(disk.root.exists("Title.txt")) << "F9 saves titles on removable drives only";
}

// Failures give the window's message on standard error and status 1; a wrong call gives
// the reason and the usage and status 2.
TEST_F(LabelProgramTest, FailuresAndWrongCallsSayWhyWithTheirStatus)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        QString message;  // the first line of standard error
    };
    const QString tree = disk.root.path();
    const Case cases[] = {
        {{"list", "Q:"}, 1, "Error # 68  Media Not Ready"},
        {{"list", "--folder", tree + "/nothing"}, 1, "miltena-label: the folder " + tree + "/nothing does not exist"},
        {{"label", "--folder", tree, "--sheet", "NOSUCH", "--position", "0"}, 1,
         QStringLiteral("用紙設定ファイルがありません")},
        {{"label", "--folder", tree, "--position", "10"}, 2,
         "miltena-label: position 10 is not on the sheet Q7-40916, whose labels are 0 to 9"},
        {{"label", "--folder", tree}, 2, "miltena-label: label needs --position N"},
        {{"label", "--folder", tree, "--position", "-1"}, 2,
         "miltena-label: --position is a label number from 0, not -1"},
        {{"list"}, 2, "miltena-label: list needs a drive (F:) or --folder DIR"},
        {{"list", "F:", "--folder", tree}, 2, "miltena-label: give one drive or one --folder"},
        {{"list", "F:", "-o", "x.pdf"}, 2, "miltena-label: list does not take -o"},
        {{"cd", "F:", "-o", "x.pdf", "--printer", "P"}, 2,
         "miltena-label: give one -o FILE or one --printer NAME"},
        {{"list", "F:", "--format", "xml"}, 2, "miltena-label: --format is text, csv or json, not xml"},
        {{"list", "F:", "--files", "--files"}, 2, "miltena-label: --files is given twice"},
        {{"label", "F:", "--position", "1", "--position=2"}, 2, "miltena-label: --position is given twice"},
        {{"cd", "F:", "-o", "a.pdf", "--output", "b.pdf"}, 2, "miltena-label: --output is given twice"},
        {{"sheets", "F:"}, 2, "miltena-label: sheets does not take F:"},
        {{"print"}, 2, "miltena-label: unknown command print"},
        {{}, 2, "miltena-label: no command given"},
    };
    for (const Case& c : cases) {
        const LabelRun run = label.run(c.arguments);
        const std::string call = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << call;
        EXPECT_EQ(run.errText().section('\n', 0, 0), c.message) << call;
        EXPECT_TRUE(run.out.isEmpty()) << call;
    }
    EXPECT_TRUE(label.run({"list", "F:", "-o", "x.pdf"}).errText().contains("Usage:"));
    EXPECT_FALSE(label.folder.exists("x.pdf"));
}

// A sheet the label layout cannot print on is refused with the sheet rule's reason before
// anything is scanned or printed.
TEST_F(LabelProgramTest, ASheetWithNoLabelToPrintOnIsRefusedWithTheReason)
{
    struct Case {
        SheetValues values;
        QString reason;
    };
    const Case cases[] = {
        {{"0", "0", "0.2", "0.2", "0", "0", "1000", "1000"}, QStringLiteral("ラベルが小さすぎて印字できません")},
        {{"11", "18", "86", "55", "2", "0", "0", "5"}, QStringLiteral("印字するラベルがありません")},
        {{"11", "18", "86", "55", "2", "0", "30", "30"}, QStringLiteral("500 枚を超える")},
    };
    for (const Case& c : cases) {
        label.folder.writeFile("Odd.Mnt", sheetFileBytes(c.values));
        const QStringList before = listed(label.folder.path());
        const LabelRun run = label.run({"label", "--folder", disk.root.path(), "--sheet", "Odd", "--position", "0"});
        EXPECT_EQ(run.exitCode, 1) << c.values[6].toStdString();
        EXPECT_TRUE(run.errText().startsWith("miltena-label: the sheet Odd has no label to print on: "))
            << run.errText().toStdString();
        EXPECT_TRUE(run.errText().contains(c.reason)) << run.errText().toStdString();
        EXPECT_EQ(listed(label.folder.path()), before) << "no PDF";
    }
}

TEST_F(LabelProgramTest, AFolderThatCannotBeReadIsAFailure)
{
    disk.root.makeFolder("locked");
    ASSERT_TRUE(QFile::setPermissions(disk.root.filePath("locked"), QFileDevice::Permissions()));
    // The administrator reads any folder, so the program runs as nobody then.
    const bool administrator = ::geteuid() == 0;
    if (administrator) {
        // The program folder stays writable, so nobody's run uses it as the portable one.
        ASSERT_TRUE(QFile::setPermissions(label.folder.path(), QFileDevice::Permissions(0x7777)));
        // The hexadecimal digits are the rights of owner, user, group and others, so nobody may
        // list and enter the disk but not write to it. Without that access the run could not get
        // as far as the locked folder.
        ASSERT_TRUE(QFile::setPermissions(disk.root.path(), QFileDevice::Permissions(0x7555)));
    }
    const LabelRun run = label.run({"list", "--folder", disk.root.filePath("locked")},
                                   administrator ? LabelProgram::Nobody : LabelProgram::Caller);
    EXPECT_EQ(run.exitCode, 1);
    // The folder exists but cannot be listed, which is told apart from a missing folder, reported
    // as error 76.
    EXPECT_EQ(run.errText(), "Error # 70\n");
}

TEST_F(LabelProgramTest, HelpAndVersionNeedNothing)
{
    const LabelRun help = label.run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.outText().startsWith("Usage:\n  miltena-label list"));
    const LabelRun version = label.run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Only the start of the line is matched, so a new version number does not break the test.
    EXPECT_TRUE(QRegularExpression("^miltena-label \\d+\\.\\d+").match(version.outText()).hasMatch());
}

TEST_F(LabelProgramTest, SheetsShowsEachSheetFileWithItsEightValues)
{
    // Only two of the eight values are given, so the other six are expected as 0. The upper-case
    // .MNT also shows that the extension's case does not matter, as the supplied sheet's file ends
    // in .Mnt.
    label.folder.writeFile("b.MNT", crLfLines({sheetLine(sheetKey::TopMargin, "5"),
                                               sheetLine(sheetKey::Columns, "3")}));
    QStringList lines = label.run({"sheets"}).outText().split('\n', Qt::SkipEmptyParts);
    // Sorting makes the comparison independent of the order in which the folder is listed; by
    // character code, Q comes before b.
    lines.sort();
    const QStringList expected{
        QStringLiteral("Q7-40916\t上余白=11\t左余白=18\tラベル幅=86\tラベル高さ=55\t横方向ﾗﾍﾞﾙ間余白=2"
                       "\t縦方向ﾗﾍﾞﾙ間余白=0\t列数=2\t行数=5"),
        QStringLiteral("b\t上余白=5\t左余白=0\tラベル幅=0\tラベル高さ=0\t横方向ﾗﾍﾞﾙ間余白=0"
                       "\t縦方向ﾗﾍﾞﾙ間余白=0\t列数=3\t行数=0"),
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace

namespace {

// A folder name that would recolour the terminal, and one that would pass for another by
// reversing its letters, reach standard output as escapes; CSV keeps them as they are.
TEST(LabelProgramNames, TextOutputWritesControlsAsEscapesAndCsvKeepsTheNames)
{
    LabelProgram label;
    TempProgramFolder disk;
    const QString red = QStringLiteral("\x1b[31mRED\x1b[0m");
    const QString reversed = QStringLiteral("photo\u202egnp.exe");
    disk.makeFolder(red);
    disk.makeFolder(reversed);
    const LabelRun text = label.run({"list", "--folder", disk.path()});
    ASSERT_EQ(text.exitCode, 0) << text.errText().toStdString();
    EXPECT_FALSE(text.out.contains('\x1b'));
    EXPECT_FALSE(text.outText().contains(QChar(0x202E)));
    EXPECT_TRUE(text.outText().contains("\n\\x1b[31mRED\\x1b[0m\n")) << text.outText().toStdString();
    EXPECT_TRUE(text.outText().contains("\nphoto\\u202egnp.exe\n")) << text.outText().toStdString();

    const LabelRun csv = label.run({"list", "--folder", disk.path(), "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.errText().toStdString();
    EXPECT_TRUE(csv.outText().contains("\r\n0," + red + ",")) << csv.outText().toStdString();
    EXPECT_TRUE(csv.outText().contains("\r\n0," + reversed + ","));
}

// A FIFO put in the program folder as its drive map made both programs wait for a writer
// before doing anything; it counts as no map.
TEST(LabelProgramNames, AFifoForTheDriveMapIsNoMapAndTheRunGoesOn)
{
    LabelProgram label;
    TempProgramFolder disk;
    disk.makeFolder("DATA");
    ASSERT_EQ(::mkfifo(QFile::encodeName(label.folder.filePath("Drives.map")).constData(), 0600), 0);
    const LabelRun run = label.run({"list", "--folder", disk.path()});
    EXPECT_EQ(run.exitCode, 0) << "(-1: still waiting after 30 s) " << run.errText().toStdString();
    EXPECT_TRUE(run.outText().endsWith("\nDATA\n")) << run.outText().toStdString();
}

}  // namespace
