/*
 * Exercises reading a file's first line and replacing a file's whole content on a real POSIX file
 * system. A test works in its own temporary folder, where it plants plain files, a FIFO, a
 * symbolic link or a directory, and then checks the resulting bytes or the number that failureOf
 * reports. Reading refuses anything but a regular file, while a replacement takes over the name
 * itself instead of writing through it.
 */
#include "drive/LinuxTitleFiles.h"

#include "FailureOf.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class LinuxTitleFilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QByteArray path(const char* name) const { return QFile::encodeName(dir.filePath(name)); }
    // WriteOnly truncates, so table cases can reuse one name. The file is closed when the helper
    // returns, which puts the content in place before the call under test.
    void write(const char* name, const QByteArray& content) const
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray contentOf(const char* name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
};

TEST_F(LinuxTitleFilesTest, FirstLineEndsAtCrAndIsBounded)
{
    // An empty file has no line at all (nullopt), while a file that starts with its line end has
    // an empty one. Without a line end the result stops at 64 KiB, so 10 MiB of 'x' gives 65536 of
    // them.
    const struct {
        QByteArray content;
        std::optional<QByteArray> line;
    } cases[] = {
        {"Backup (\x8e\x63 1KB 00.4.11)\r\nsecond\r\n",
         QByteArray("Backup (\x8e\x63 1KB 00.4.11)")},
        {"one\rtwo", QByteArray("one")},
        {"no line end", QByteArray("no line end")},
        {"\r\n", QByteArray()},
        {"", std::nullopt},
        {QByteArray(10 * 1024 * 1024, 'x'), QByteArray(64 * 1024, 'x')},
    };
    for (const auto& c : cases) {
        write("Title.txt", c.content);
        EXPECT_EQ(linuxTitleFiles::readFirstLine(path("Title.txt")), c.line)
            << c.content.left(20).toStdString();
    }
}

TEST_F(LinuxTitleFilesTest, FifoIsNeverOpened)
{
    ASSERT_EQ(mkfifo(path("Title.txt").constData(), 0644), 0);
    EXPECT_FALSE(linuxTitleFiles::isRegularFile(path("Title.txt")));
    // Opening a FIFO without a writer would block here.
    EXPECT_EQ(failureOf([&] { linuxTitleFiles::readFirstLine(path("Title.txt")); }), 75);
    // A missing name is not a regular file either, but reading it reports 53 instead of the FIFO's
    // 75.
    EXPECT_FALSE(linuxTitleFiles::isRegularFile(path("missing.txt")));
    EXPECT_EQ(failureOf([&] { linuxTitleFiles::readFirstLine(path("missing.txt")); }), 53);
}

TEST_F(LinuxTitleFilesTest, PlantedLinkIsNeitherReadNorWrittenThrough)
{
    write("elsewhere.txt", "precious\r\n");
    ASSERT_EQ(symlink("elsewhere.txt", path("Title.txt").constData()), 0);
    EXPECT_FALSE(linuxTitleFiles::isRegularFile(path("Title.txt")));
    EXPECT_EQ(failureOf([&] { linuxTitleFiles::readFirstLine(path("Title.txt")); }), 75);
    linuxTitleFiles::replaceFile(path("Title.txt"), "New title\r\n");
    // The link's relative target lies in the same folder, so a write through the link would have
    // changed this file.
    EXPECT_EQ(contentOf("elsewhere.txt"), "precious\r\n");
    EXPECT_FALSE(QFileInfo(dir.filePath("Title.txt")).isSymLink());
    EXPECT_EQ(contentOf("Title.txt"), "New title\r\n");
}

TEST_F(LinuxTitleFilesTest, ReplaceKeepsModeAndLeavesNoTemporaryFile)
{
    write("Title.txt", "old\r\n");
    ASSERT_EQ(chmod(path("Title.txt").constData(), 0640), 0);
    linuxTitleFiles::replaceFile(path("Title.txt"), "new\r\n");
    struct stat info {};
    ASSERT_EQ(stat(path("Title.txt").constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // Hidden files are listed as well, so a leftover temporary file with a leading dot would show
    // up as a second entry.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Title.txt"});
}

TEST_F(LinuxTitleFilesTest, ReplaceIntoAVanishedFolderFails)
{
    const QByteArray gone = QFile::encodeName(dir.filePath("gone/Title.txt"));
    EXPECT_EQ(failureOf([&] { linuxTitleFiles::replaceFile(gone, "x\r\n"); }), 76);
    QDir().mkdir(dir.filePath("Title.txt.d"));
    const QByteArray folderName = QFile::encodeName(dir.filePath("Title.txt.d"));
    // A directory already holds the target name. Any failure number will do, but the directory
    // must survive and no temporary file may stay behind.
    EXPECT_NE(failureOf([&] { linuxTitleFiles::replaceFile(folderName, "x\r\n"); }), 0);
    EXPECT_TRUE(QFileInfo(dir.filePath("Title.txt.d")).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

}  // namespace
