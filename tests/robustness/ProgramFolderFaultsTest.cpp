#include "catalogue/DiskCatalogue.h"
#include "mainwin/Form1.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/TextBox.h"
#include "print/QtPrintSurface.h"
#include "support/BuiltPrintQueues.h"
#include "print/frmLabelPos.h"
#include "sheets/frmInpStr.h"
#include "sheets/UsedLabels.h"
#include "sheets/frmPaper.h"

#include "support/ProgramRun.h"
#include "support/PrintServer.h"
#include "support/TextFiles.h"
#include "windows/AppWindows.h"

#include <QDir>
#include <QPrinterInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>

namespace {

const QString kDefault = QStringLiteral("Q7-40916");
const QString kHistory = QStringLiteral("Kelvo.hst");
const QString kSaveQuestion = QStringLiteral("設定が変更されました。\n現在の設定を保存しますか(y/n)?");
const QString kCannotSave = QStringLiteral("設定ファイルを保存できません。");

// Every write of the process beyond `bytes` fails, as on a disk that has just filled up.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Without this the limit would end the process instead of failing the write.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

// A run whose history turns the trace on, over a fake stick holding DATA.
struct FaultRun {
    ProgramRun run;

    FaultRun()
    {
        run.folder.writeFile(kHistory, "DBG=ON\r\nQ7-40916\r\n");
        run.scriptStick(1440000, 1234567);
        run.fakeVolumes.addFolder(onF(), {FakeVolumeServices::folderEntry("DATA")});
        run.fakeVolumes.addFolder(onF({"DATA"}), {});
    }

    void printOnLabel(int square)
    {
        ProgramRun::focus(run.form().Text1(1).widget());
        ProgramRun::press(Qt::Key_F9);
        run.clickSquare(square);
    }
    // The disk catalogue is SQLite's own file, which the failing file layer does not reach;
    // every other file of the folder must stay as it was.
    QStringList folderEntries() const
    {
        QStringList entries = QDir(run.folder.path()).entryList(QDir::AllEntries | QDir::Hidden);
        entries.removeIf([](const QString& name) { return name.startsWith(QStringLiteral("Catalogue.db")); });
        return entries;
    }
};

struct FolderFaults : ::testing::Test, FaultRun {};

TEST_F(FolderFaults, AReadOnlyProgramFolderLosesNoFileAndStillPrints)
{
    run.files.failReplace = true;
    run.files.failAppend = true;
    const QStringList before = folderEntries();
    const QByteArray history = run.folder.readFile(kHistory);
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.app().run.FlgDbg, 1) << "the trace is on but cannot be written";
    run.pickDrive("f:");

    run.saveSheetAs("Neu", "40");
    EXPECT_EQ(run.messageTexts(), QStringList({kSaveQuestion, kCannotSave}));
    EXPECT_EQ(run.messages().prompts.back().buttons, mb::Exclamation);
    EXPECT_EQ(run.app().run.MntName, kDefault) << "the history may name only a written sheet";
    ProgramRun::click(windowsOf(run.app()).inpStr().cmdQuit().widget());

    printOnLabel(1);
    EXPECT_EQ(run.messageTexts().mid(2), QStringList{usedLabelsUnwritable(run.folder.filePath("UsedLabels.txt"))})
        << "the history and the trace fail silently, the used labels not";
    EXPECT_EQ(run.messages().prompts.back().buttons, mb::Exclamation);
    EXPECT_NE(run.recording.findText("DATA"), nullptr);
    EXPECT_EQ(run.recording.ofKind(SurfaceCall::Kind::EndDoc).size(), 1u);
    EXPECT_EQ(run.folder.readFile(kHistory), history);
    EXPECT_EQ(folderEntries(), before);
}

TEST(PdfFaults, APdfThatCannotBeSavedIsReportedAndNothingElseIsLost)
{
    reachNoPrintServer();
    ASSERT_TRUE(QPrinterInfo::availablePrinters().isEmpty());
    struct Case {
        const char* fault;
        bool folderBelowAFile;  // no one, root included, can create a file there
        rlim_t diskRoom;        // 0: as much as there is
    };
    const Case cases[] = {{"an unwritable folder", true, 0}, {"a full disk", false, 4096}};
    for (const Case& c : cases) {
        FaultRun f;
        ProgramRun& run = f.run;
        run.folder.writeFile("blocker", "x");
        const QString pdfFolder = c.folderBelowAFile ? run.folder.filePath("blocker") : run.folder.path();
        QtPrintSurface pdf(pdfFolder, run.clock, [&run](const QString& text, bool exclamation) {
            run.app().ui.MsgBox(text, exclamation ? mb::Exclamation : mb::OKOnly);
        }, builtPrintQueues());
        run.surface = &pdf;
        ASSERT_TRUE(run.start());
        run.pickDrive("f:");
        // The scan's catalogue write is done before the disk fills.
        run.app().finishCatalogueWrites();
        const QStringList cells = run.cellTexts(0, 174);
        const QByteArray history = run.folder.readFile(kHistory);
        const QString expected = QStringLiteral("PDF ファイルを保存できません。\n")
                                 + QDir::toNativeSeparators(pdfFolder + "/Print-20000411-103000.pdf");
        for (int attempt = 1; attempt <= 2; ++attempt) {
            std::unique_ptr<FullDisk> full;
            if (c.diskRoom > 0)
                full = std::make_unique<FullDisk>(c.diskRoom);
            f.printOnLabel(0);
        }
        // A print that was not saved is not kept in the catalogue either.
        int printsKept = -1;
        run.app().useCatalogue([&](DiskCatalogue& catalogue) {
            printsKept = int(catalogue.prints(catalogue.disks().at(0).id).size());
        });
        EXPECT_EQ(printsKept, 0) << c.fault;
        EXPECT_EQ(run.messageTexts(), QStringList({expected, expected})) << c.fault;
        EXPECT_EQ(run.messages().prompts[0].buttons, mb::Exclamation);
        EXPECT_EQ(run.folder.readFile(kHistory), history) << c.fault;
        EXPECT_EQ(run.cellTexts(0, 174), cells);
        EXPECT_EQ(QDir(run.folder.path()).entryList({"*.pdf*", ".Print*"}, QDir::Files | QDir::Hidden),
                  QStringList()) << c.fault;
    }
}

// A job the print queue refuses is said, and the list is not kept as printed; once a queue
// takes it, it is.
TEST(QueueFaults, ARefusedJobKeepsNoPrintInTheCatalogue)
{
    PrintServer server;
    if (!server.unavailable().isEmpty())
        GTEST_SKIP() << server.unavailable().toStdString();
    for (const char* queue : {"doomed", "good"})
        ASSERT_TRUE(server.addQueue(QString::fromLatin1(queue), "Margins")) << server.lastError.toStdString();
    ASSERT_TRUE(server.setDefault("doomed")) << server.lastError.toStdString();
    ASSERT_TRUE(server.reject("doomed")) << server.lastError.toStdString();
    FaultRun f;
    ProgramRun& run = f.run;
    QtPrintSurface printer(run.folder.path(), run.clock, [&run](const QString& text, bool exclamation) {
        run.app().ui.MsgBox(text, exclamation ? mb::Exclamation : mb::OKOnly);
    }, builtPrintQueues());
    run.surface = &printer;
    ASSERT_TRUE(run.start());
    run.pickDrive("f:");
    const auto printsKept = [&run] {
        int kept = -1;
        run.app().useCatalogue([&](DiskCatalogue& catalogue) {
            kept = int(catalogue.prints(catalogue.disks().at(0).id).size());
        });
        return kept;
    };
    f.printOnLabel(0);
    EXPECT_EQ(run.messageTexts(), QStringList({QStringLiteral("印刷できません。\ndoomed")}));
    EXPECT_EQ(printsKept(), 0);

    ASSERT_TRUE(server.setDefault("good")) << server.lastError.toStdString();
    f.printOnLabel(0);
    EXPECT_EQ(server.jobs().size(), 1u);
    EXPECT_EQ(printsKept(), 1);
}

TEST_F(FolderFaults, AFullDiskLeavesTheSheetFileAndTheHistoryWhole)
{
    run.folder.writeFile(kHistory, "'DBG=ON\r\nQ7-40916\r\n");
    ASSERT_TRUE(run.start());
    run.pickDrive("f:");
    run.app().finishCatalogueWrites();
    const QByteArray sheet = run.folder.readFile(kDefault + ".Mnt");
    const QByteArray history = run.folder.readFile(kHistory);
    const QStringList before = folderEntries();
    {
        const FullDisk full(8);
        run.saveSheetAs(kDefault, "40");  // the overwrite question is answered Yes
        EXPECT_EQ(run.messageTexts(),
                  QStringList({kSaveQuestion, QStringLiteral("同名のファイルがあります。上書きしてよろしいですか？"),
                               kCannotSave}));
        ProgramRun::click(windowsOf(run.app()).inpStr().cmdQuit().widget());
        printOnLabel(2);
        EXPECT_EQ(run.recording.ofKind(SurfaceCall::Kind::EndDoc).size(), 1u);
    }
    EXPECT_EQ(run.folder.readFile(kDefault + ".Mnt"), sheet);
    EXPECT_EQ(run.folder.readFile(kHistory), history);
    EXPECT_EQ(folderEntries(), before) << "no temporary file is left behind";

    // Once there is room again the next pick writes the history.
    run.folder.writeFile(kHistory, "old");
    printOnLabel(2);
    EXPECT_EQ(run.folder.readFile(kHistory), history);
}

TEST_F(FolderFaults, AFullDiskCutsNoTraceLineInHalf)
{
    ASSERT_TRUE(run.start());
    run.pickDrive("f:");
    run.app().finishCatalogueWrites();
    const QByteArray log = run.folder.readFile("Debug.txt");
    ASSERT_TRUE(log.endsWith("\r\n"));
    {
        const FullDisk full(log.size() + 10);  // room for a part of the next line only
        printOnLabel(0);
    }
    EXPECT_EQ(run.folder.readFile("Debug.txt"), log);

    printOnLabel(0);
    EXPECT_EQ(run.folder.readFile("Debug.txt"),
              log + traceLogBytes({"FNameMnt(0) = Q7-40916", "**** Enter WriteX ****", "**** Exit WriteX ****"}));
}

}  // namespace
