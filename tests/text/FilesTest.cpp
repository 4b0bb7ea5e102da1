#include "text/LineWriter.h"
#include "text/RealFileSystem.h"

#include "support/TempProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(LineWriter, EveryLineEndsWithCarriageReturnLineFeed)
{
    EXPECT_EQ(cp932Lines({"a", "", QStringLiteral("列")}), QByteArray("a\r\n\r\n\x97\xF1\r\n"));
    EXPECT_EQ(cp932Lines({}), QByteArray());
}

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

TEST(RealFileSystem, FailedReplaceLeavesTheOldFile)
{
    TempProgramFolder folder;
    RealFileSystem files;
    folder.makeFolder("ro");
    const QString path = folder.filePath("ro/Kelvo.hst");
    ASSERT_TRUE(files.replaceFile(path, "old"));
    QFile::setPermissions(folder.filePath("ro"), QFile::ReadOwner | QFile::ExeOwner);
    const bool replaced = files.replaceFile(path, "new");
    QFile::setPermissions(folder.filePath("ro"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (geteuid() != 0) {
        EXPECT_FALSE(replaced);
    }
    if (!replaced) {
        EXPECT_EQ(folder.readFile("ro/Kelvo.hst"), "old");
    }
}
