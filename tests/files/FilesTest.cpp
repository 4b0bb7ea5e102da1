#include "files/RealFileSystem.h"

#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(RealFileSystem, ReplaceAppendAndRead)
{
    TempProgramFolder folder;
    RealFileSystem files;
    const QString path = folder.filePath("a.txt");
    ASSERT_TRUE(files.replaceFile(path, "one"));
    ASSERT_TRUE(files.replaceFile(path, "two"));
    ASSERT_TRUE(files.appendToFile(path, "+"));
    ASSERT_TRUE(files.appendToFile(folder.filePath("new.txt"), "x"));
    EXPECT_EQ(folder.readFile("a.txt"), "two+");
    EXPECT_EQ(folder.readFile("new.txt"), "x");
    const auto device = files.openForReading(path);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->readAll(), "two+");
}

TEST(RealFileSystem, FoldersAndFifosAreNotFiles)
{
    TempProgramFolder folder;
    RealFileSystem files;
    folder.makeFolder("dir.Mnt");
    ASSERT_EQ(mkfifo(folder.filePath("fifo.Mnt").toLocal8Bit().constData(), 0600), 0);
    EXPECT_FALSE(files.openForReading(folder.filePath("dir.Mnt")));
    EXPECT_FALSE(files.openForReading(folder.filePath("fifo.Mnt")));
    EXPECT_FALSE(files.openForReading(folder.filePath("missing")));
    EXPECT_FALSE(files.replaceFile(folder.filePath("dir.Mnt"), "x"));
    EXPECT_FALSE(files.appendToFile(folder.filePath("dir.Mnt"), "x"));
    EXPECT_FALSE(files.appendToFile(folder.filePath("fifo.Mnt"), "x"));

    folder.writeFile(".Mnt", "");
    folder.writeFile("b.MNT", "");
    QStringList names = files.plainFileNames(folder.path());
    names.sort();
    EXPECT_EQ(names, (QStringList{".Mnt", "b.MNT"}));
}

// A link in the program folder keeps naming its file when the file is replaced; one that
// names a FIFO or a folder is not written through, and what it names stays as it was.
TEST(RealFileSystem, AReplacedLinkKeepsItsFileAndOneToAFifoOrFolderIsRefused)
{
    TempProgramFolder folder;
    RealFileSystem files;
    folder.writeFile("own.hst", "old");
    ASSERT_EQ(mkfifo(folder.filePath("fifo").toLocal8Bit().constData(), 0600), 0);
    folder.makeFolder("dir");
    for (const char* target : {"own.hst", "fifo", "dir"}) {
        const QString link = folder.filePath(QStringLiteral("to-") + target);
        ASSERT_EQ(symlink(target, link.toLocal8Bit().constData()), 0);
        EXPECT_EQ(files.replaceFile(link, "new"), QByteArray(target) == "own.hst") << target;
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << target;
    }
    EXPECT_EQ(folder.readFile("own.hst"), "new");
    struct stat info {};
    ASSERT_EQ(lstat(folder.filePath("fifo").toLocal8Bit().constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO is still one";
    EXPECT_TRUE(QFileInfo(folder.filePath("dir")).isDir());
}

// A folder below a regular file can be made by no one, root included, so both writes fail
// wherever the suite runs; the file in the way and its folder stay as they were.
TEST(RealFileSystem, AWriteThatCannotBeMadeFailsAndChangesNothing)
{
    const struct {
        const char* name;
        bool (RealFileSystem::*write)(const QString&, const QByteArray&);
    } cases[] = {{"replace", &RealFileSystem::replaceFile}, {"append", &RealFileSystem::appendToFile}};
    for (const auto& c : cases) {
        TempProgramFolder folder;
        RealFileSystem files;
        folder.writeFile("plain", "old");
        EXPECT_FALSE((files.*c.write)(folder.filePath("plain/Kelvo.hst"), "new")) << c.name;
        EXPECT_EQ(folder.readFile("plain"), "old") << c.name;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"plain"})
            << c.name << ": no temporary file is left";
    }
}
