/*
 * Checks how lines become file bytes and how RealFileSystem reads, replaces, appends and lists
 * files on a real disk. Each file test works in its own TempProgramFolder and looks at the outcome
 * through that helper or QDir, so a write is not judged only by its own return value.
 */
#include "text/LineWriter.h"
#include "text/RealFileSystem.h"

#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(LineWriter, EveryLineEndsWithCarriageReturnLineFeed)
{
    // An empty string is still a line and gets its line end, while an empty list gives no bytes at
    // all. The last line is terminated too.
    EXPECT_EQ(cp932Lines({"a", "", QStringLiteral("列")}), QByteArray("a\r\n\r\n\x97\xF1\r\n"));
    EXPECT_EQ(cp932Lines({}), QByteArray());
}

TEST(RealFileSystem, ReplaceAppendAndRead)
{
    TempProgramFolder folder;
    RealFileSystem files;
    const QString path = folder.filePath("a.txt");
    // The second replace must leave nothing of "one", and the append to new.txt must create the
    // file.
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
    // Opening a FIFO the ordinary way waits for a partner at the other end, so code that does not
    // rule FIFOs out would hang here and not merely fail.
    ASSERT_EQ(mkfifo(folder.filePath("fifo.Mnt").toLocal8Bit().constData(), 0600), 0);
    EXPECT_FALSE(files.openForReading(folder.filePath("dir.Mnt")));
    EXPECT_FALSE(files.openForReading(folder.filePath("fifo.Mnt")));
    EXPECT_FALSE(files.openForReading(folder.filePath("missing")));
    EXPECT_FALSE(files.replaceFile(folder.filePath("dir.Mnt"), "x"));
    EXPECT_FALSE(files.appendToFile(folder.filePath("dir.Mnt"), "x"));
    EXPECT_FALSE(files.appendToFile(folder.filePath("fifo.Mnt"), "x"));

    folder.writeFile(".Mnt", "");
    folder.writeFile("b.MNT", "");
    // The folder and the FIFO made above must be missing from the list, while a name that is only
    // an extension and one in capitals are kept. Sorting makes the comparison independent of
    // directory order.
    QStringList names = files.plainFileNames(folder.path());
    names.sort();
    EXPECT_EQ(names, (QStringList{".Mnt", "b.MNT"}));
}

// A folder below a regular file can be made by no one, root included, so both writes fail
// wherever the suite runs; the file in the way and its folder stay as they were.
TEST(RealFileSystem, AWriteThatCannotBeMadeFailsAndChangesNothing)
{
    // Member pointers let one body test both writes, each in a fresh folder.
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
        // Hidden entries are listed as well, so a leftover whose name starts with a dot would also
        // be noticed.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"plain"})
            << c.name << ": no temporary file is left";
    }
}
