#include "LabelProgram.h"

#include "support/QStringPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString CannotSave = QStringLiteral("PDF ファイルを保存できません。\n");

bool isPdf(const QByteArray& bytes)
{
    return bytes.startsWith("%PDF-") && bytes.right(16).contains("%%EOF");
}

// What stands at a name, told without following a link.
mode_t kindAt(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

struct LabelOutput : ::testing::Test {
    LabelProgram label;
    TempProgramFolder disk;
    TempProgramFolder out;

    void SetUp() override { disk.makeFolder("DATA"); }

    LabelRun print(const QString& output) const
    {
        return label.run({"label", "--folder", disk.path(), "--position", "3", "-o", output});
    }

    // The names of the output folder, so that a test sees no temporary file left there.
    QStringList names() const
    {
        QStringList names = QDir(out.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }
};

// A link at the name is replaced by the new file; what it named stays as it was, whatever
// it is, a device included.
TEST_F(LabelOutput, ALinkIsReplacedAsALinkAndItsTargetIsNeverTouched)
{
    out.writeFile("victim.txt", "keep me");
    ASSERT_EQ(::symlink("victim.txt", QFile::encodeName(out.filePath("to-file.pdf")).constData()), 0);
    ASSERT_EQ(::symlink("missing.txt", QFile::encodeName(out.filePath("dangling.pdf")).constData()), 0);
    const bool device = ::mknod(QFile::encodeName(out.filePath("null")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    ASSERT_EQ(::symlink("null", QFile::encodeName(out.filePath("to-device.pdf")).constData()), 0);

    for (const char* name : {"to-file.pdf", "dangling.pdf", "to-device.pdf"}) {
        const LabelRun run = print(out.filePath(name));
        EXPECT_EQ(run.exitCode, 0) << name << ": " << run.errText().toStdString();
        EXPECT_EQ(kindAt(out.filePath(name)), S_IFREG) << name;
        EXPECT_TRUE(isPdf(out.readFile(name))) << name;
    }
    EXPECT_EQ(out.readFile("victim.txt"), "keep me");
    EXPECT_FALSE(out.exists("missing.txt"));
    if (device) {
        EXPECT_EQ(kindAt(out.filePath("null")), S_IFCHR) << "the device node is still one";
    }
}

TEST_F(LabelOutput, AFolderFifoSocketOrDeviceIsRefusedWithTheReasonAndNothingIsWritten)
{
    out.makeFolder("folder.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(out.filePath("fifo.pdf")).constData(), 0600), 0);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(out.filePath("socket.pdf"));
    ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const bool device = ::mknod(QFile::encodeName(out.filePath("device.pdf")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;

    struct Case {
        const char* name;
        const char* kind;
        mode_t type;
    };
    const Case cases[] = {
        {"folder.pdf", "a folder", S_IFDIR},
        {"fifo.pdf", "a FIFO", S_IFIFO},
        {"socket.pdf", "a socket", S_IFSOCK},
        {"device.pdf", "a device", S_IFCHR},
    };
    const QStringList before = names();
    for (const Case& c : cases) {
        if (c.type == S_IFCHR && !device)
            continue;  // no right to make a device node here
        const LabelRun run = print(out.filePath(c.name));
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_EQ(run.errText(), CannotSave + out.filePath(c.name) + "\nit is " + c.kind
                                     + ", and -o writes only a regular file (or replaces a link)\n");
        EXPECT_EQ(kindAt(out.filePath(c.name)), c.type) << c.name;
        EXPECT_TRUE(run.out.isEmpty()) << c.name;
    }
    ::close(listening);
    EXPECT_EQ(names(), before) << "no temporary file is left beside them";
    EXPECT_TRUE(QDir(label.folder.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());
}

TEST_F(LabelOutput, ARegularFileIsReplacedWholeAndKeepsItsPermissions)
{
    out.writeFile("old.pdf", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(out.filePath("old.pdf")).constData(), 0640), 0);
    const LabelRun run = print(out.filePath("old.pdf"));
    ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
    EXPECT_TRUE(isPdf(out.readFile("old.pdf")));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(out.filePath("old.pdf")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(names(), QStringList{"old.pdf"});
}

TEST_F(LabelOutput, DashWritesThePdfToStandardOutputAndNoFile)
{
    const LabelRun run = label.run({"label", "--folder", disk.path(), "--position", "3", "-o", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
    EXPECT_TRUE(isPdf(run.out)) << run.out.left(40).toStdString();
    EXPECT_FALSE(QFileInfo::exists(label.folder.filePath("-")));
    EXPECT_TRUE(QDir(label.folder.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());

    // A document that cannot be printed leaves standard output empty.
    const LabelRun refused = label.run({"label", "--folder", disk.path(), "--position", "3", "--title",
                                        QString(60, QLatin1Char('W')), "-o", "-"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.isEmpty());
}

TEST_F(LabelOutput, HelpSaysWhatOutputDoesWithAnExistingFile)
{
    const QString help = label.run({"--help"}).outText();
    EXPECT_TRUE(help.contains("-o FILE replaces a regular file")) << help.toStdString();
    EXPECT_TRUE(help.contains("folder, FIFO, socket or device of that name is refused")) << help.toStdString();
    EXPECT_TRUE(help.contains("-o - writes the PDF to\nstandard output")) << help.toStdString();
}

}  // namespace
