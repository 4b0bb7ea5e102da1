#include "drive/LinuxTitleFiles.h"
#include "files/RealFileSystem.h"
#include "mainwin/Form1.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/TextBox.h"
#include "print/frmLabelPos.h"

#include "support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QByteArray kBigContent(1024 * 1024, 'x');

// A run of the program killed in the middle of replacing a file: a child process whose
// file-size limit ends it while it writes the temporary file.
void killedWhileReplacing(const std::function<void()>& replace)
{
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        replace();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write was not cut off";
}

// The names in a folder besides the ones listed, sorted.
QStringList namesBesides(const QString& folder, const QStringList& known)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : known)
        names.removeAll(name);
    names.sort();
    return names;
}

// As an earlier run left it: last changed a day ago.
void backdate(const QString& path)
{
    timespec times[2] = {{time(nullptr) - 86400, 0}, {time(nullptr) - 86400, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Where the file system allows, the file has no name until it is complete; elsewhere (FAT
// sticks) its name is the program's own, as short whatever the final name.
void expectOnlyOurLeftovers(const QStringList& leftovers)
{
    static const QRegularExpression ours(QStringLiteral("^\\.miltena-[A-Za-z0-9]{6}$"));
    for (const QString& name : leftovers)
        EXPECT_TRUE(ours.match(name).hasMatch()) << name.toStdString();
}

TEST(LeftoverFiles, StaleTemporaryFilesOfOursGoFromTheProgramFolderAtStart)
{
    ProgramRun run;
    const QStringList supplied = namesBesides(run.folder.path(), {});
    killedWhileReplacing([&] { RealFileSystem().replaceFile(run.folder.filePath("Kelvo.hst"), kBigContent); });
    expectOnlyOurLeftovers(namesBesides(run.folder.path(), supplied));
    for (const QString& name : namesBesides(run.folder.path(), supplied))
        QFile::remove(run.folder.filePath(name));

    // What a killed run left is removed; what is not a stale file of ours stays: a user's
    // own file, a folder, a link, and the temporary file of a run still writing.
    for (const char* stale : {".miltena-Kelvo.hst-Ab12Cd", ".miltena-Q7-40916.Mnt-x1y2z3", ".miltena-Print.pdf-QwErTy"}) {
        run.folder.writeFile(stale, "cut short");
        backdate(run.folder.filePath(stale));
    }
    run.folder.writeFile("Kelvo.hst.notes", "mine");
    run.folder.makeFolder(".miltena-folder-abcdef");
    ASSERT_TRUE(QFile::link(run.folder.filePath("Kelvo.hst.notes"), run.folder.filePath(".miltena-link-abcdef")));
    backdate(run.folder.filePath(".miltena-link-abcdef"));
    ASSERT_TRUE(run.start());
    run.folder.writeFile(".miltena-Name.Mnt-fresh1", "being written");
    ASSERT_TRUE(run.start());
    EXPECT_EQ(namesBesides(run.folder.path(), supplied),
              QStringList({".miltena-Name.Mnt-fresh1", ".miltena-folder-abcdef", ".miltena-link-abcdef", "Kelvo.hst.notes"}));
}

TEST(LeftoverFiles, AStaleTitleTemporaryOnADiskGoesWhenItsTitleIsNextWritten)
{
    ProgramRun run;
    TempProgramFolder disk;
    disk.makeFolder("DATA");
    killedWhileReplacing([&] { linuxTitleFiles::replaceFile(QFile::encodeName(disk.filePath("Title.txt")), kBigContent); });
    expectOnlyOurLeftovers(namesBesides(disk.path(), {"DATA"}));
    disk.writeFile(".miltena-Title.txt-Zz9Yy8", "cut short");
    backdate(disk.filePath(".miltena-Title.txt-Zz9Yy8"));
    disk.writeFile(".hidden-of-the-user", "kept");
    backdate(disk.filePath(".hidden-of-the-user"));

    run.pinRemovableDisk(disk.path());
    ASSERT_TRUE(run.start());
    run.pickDrive("f:");
    ProgramRun::focus(run.form().Text1(1).widget());
    ProgramRun::press(Qt::Key_F9);
    ASSERT_TRUE(run.messages().prompts.empty());
    EXPECT_EQ(namesBesides(disk.path(), {"DATA"}), QStringList({".hidden-of-the-user", "Title.txt"}));
}

}  // namespace
