#include "DriveFixtures.h"

#include "drive/LinuxVolumeServices.h"
#include "FailureOf.h"
#include "support/DrivePaths.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A scanned disk F: that is a temporary folder.
class LinuxListingTest : public ::testing::Test {
protected:
    DriveFixture fixture;
    QString disk = fixture.makeFolder("disk");
    LinuxVolumeServices linux_{pinned()};

    LinuxVolumePaths pinned()
    {
        fixture.writeDriveMap(("F=removable " + disk + "\n").toUtf8());
        return fixture.servicePaths();
    }
    QByteArray diskPath(const QByteArray& relative) const
    {
        return QFile::encodeName(disk) + '/' + relative;
    }
    void touch(const QByteArray& relative) const
    {
        QFile file(QFile::decodeName(diskPath(relative)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    int failureOf(const DosPath& folder)
    {
        return ::failureOf([&] { linux_.listFolder(folder); });
    }
};

TEST_F(LinuxListingTest, EntriesAsTheScanSeesThem)
{
    QDir(disk).mkpath("DATA");
    QDir(disk).mkpath(".hidden");
    touch(".profile");
    touch("a\\b.txt");
    touch("readme.txt");
    ASSERT_EQ(symlink("DATA", diskPath("link to DATA").constData()), 0);
    ASSERT_EQ(symlink("nowhere", diskPath("broken").constData()), 0);
    ASSERT_EQ(mkfifo(diskPath("pipe").constData(), 0644), 0);

    QMap<QString, int32_t> seen;
    for (const DirEntry& entry : linux_.listFolder(DosPath::root(QLatin1Char('F'))))
        seen.insert(entry.name, entry.attributes);
    const QMap<QString, int32_t> expected = {
        {"DATA", 16}, {"a\\b.txt", 0}, {"readme.txt", 0}, {"link to DATA", 16},
        {"broken", 0}, {"pipe", 0},
    };
    EXPECT_EQ(seen, expected);
    // A name holding "\" is one name below the root.
    EXPECT_TRUE(linux_.isPlainFile(onF({"a\\b.txt"})));
}

// A folder whose entries fill the read buffer many times over is listed to its last entry,
// each once, whether a read ends within a run of folders or of files.
TEST_F(LinuxListingTest, LargeFolderIsListedWhole)
{
    QSet<QString> made;
    for (int i = 0; i < 3000; ++i) {
        const QString name = QStringLiteral("entry %1 with a name long enough to fill the buffer").arg(i);
        if (i % 3 == 0)
            touch(QFile::encodeName(name));
        else
            QDir(disk).mkdir(name);
        made.insert(name);
    }
    QSet<QString> seen;
    int folders = 0;
    for (const DirEntry& entry : linux_.listFolder(DosPath::root(QLatin1Char('F')))) {
        EXPECT_FALSE(seen.contains(entry.name)) << qPrintable(entry.name);
        seen.insert(entry.name);
        folders += entry.attributes == 16;
    }
    EXPECT_EQ(seen, made);
    EXPECT_EQ(folders, 2000);
}

// Plain ASCII names take a shorter way through decoding than the others; every kind of
// name must still read as the user wrote it and open its own folder again.
TEST_F(LinuxListingTest, NamesReadAsWrittenAndOpenAgain)
{
    const QString names[] = {
        QStringLiteral("readme"), QStringLiteral("tilde~1 (copy)"), QStringLiteral("del\x7f"),
        QStringLiteral("資料"), QStringLiteral("ｶﾀｶﾅ"), QStringLiteral("café"),
        QStringLiteral("写真 2024 😀"), QStringLiteral("Aé"),
        // The first and last code points of each length of UTF-8, and a non-character.
        QStringLiteral("\u0080\u07ff"), QStringLiteral("\u0800\uffff\ufffe"),
        QString::fromUcs4(U"\U00010000\U0010ffff x"),
    };
    for (const QString& name : names) {
        ASSERT_TRUE(QDir(disk).mkpath(name + "/inner")) << name.toStdString();
        QStringList listed;
        for (const DirEntry& entry : linux_.listFolder(DosPath::root(QLatin1Char('F'))))
            listed.append(entry.name);
        EXPECT_TRUE(listed.contains(name)) << name.toStdString();
        const QList<DirEntry> below = linux_.listFolder(onF({name}));
        ASSERT_EQ(below.size(), 1) << name.toStdString();
        EXPECT_EQ(below[0].name, "inner");
    }
}

TEST_F(LinuxListingTest, NameThatIsNotUtf8IsShownAndCanBeListed)
{
    const QByteArray raw("caf\xe9");
    ASSERT_EQ(mkdir(diskPath(raw).constData(), 0755), 0);
    ASSERT_EQ(mkdir(diskPath(raw + "/OLD").constData(), 0755), 0);
    const QList<DirEntry> root = linux_.listFolder(DosPath::root(QLatin1Char('F')));
    ASSERT_EQ(root.size(), 1);
    EXPECT_TRUE(root[0].name.startsWith("caf"));
    EXPECT_TRUE(root[0].isFolder());
    const QList<DirEntry> below = linux_.listFolder(onF({root[0].name}));
    ASSERT_EQ(below.size(), 1);
    EXPECT_EQ(below[0].name, "OLD");
}

// Bytes that are not UTF-8 in each way they can fail to be: shown as the UTF-8 decoder
// shows them, each name still opening its own folder.
TEST_F(LinuxListingTest, EveryKindOfNonUtf8NameIsShownAndCanBeListed)
{
    const QByteArray names[] = {
        "stray \x80 continuation", "lead \xc3 without one", "cut short \xe5\x86",
        "overlong \xc0\xaf", "overlong \xe0\x80\xaf", "overlong \xf0\x80\x80\xaf",
        "surrogate \xed\xa0\x80", "past the last \xf4\x90\x80\x80", "no lead \xf5\x80\x80\x80",
        "byte \xff", "ends with a lead \xe5",
    };
    for (const QByteArray& raw : names) {
        ASSERT_EQ(mkdir(diskPath(raw).constData(), 0755), 0) << raw.constData();
        ASSERT_EQ(mkdir(diskPath(raw + "/inside").constData(), 0755), 0) << raw.constData();
    }
    const QList<DirEntry> root = linux_.listFolder(DosPath::root(QLatin1Char('F')));
    ASSERT_EQ(root.size(), std::size(names));
    QStringList shown;
    for (const DirEntry& entry : root) {
        shown.append(entry.name);
        const QList<DirEntry> below = linux_.listFolder(onF({entry.name}));
        ASSERT_EQ(below.size(), 1) << entry.name.toStdString();
        EXPECT_EQ(below[0].name, "inside");
    }
    for (const QByteArray& raw : names)
        EXPECT_TRUE(shown.contains(QString::fromUtf8(raw))) << raw.constData();
}

// Sub-folders read ahead list as each would when read in its turn, names that are not UTF-8
// still open what is inside them, and a folder gone before its turn fails in its turn only.
TEST_F(LinuxListingTest, FoldersReadAheadListAsReadInTheirTurn)
{
    const QList<QByteArray> folders = {"DATA", "caf\xe9", "GONE", "WORK", "\xff\xfe", "LAST"};
    for (const QByteArray& folder : folders) {
        ASSERT_EQ(mkdir(diskPath(folder).constData(), 0755), 0);
        ASSERT_EQ(mkdir(diskPath(folder + "/sub \x80").constData(), 0755), 0);
        for (const char* file : {"/.hidden", "/file.txt"})
            ASSERT_EQ(close(creat(diskPath(folder + file).constData(), 0644)), 0);
    }
    const QList<DirEntry> root = linux_.listFolder(DosPath::root(QLatin1Char('F')));
    QList<DosPath> subFolders;
    QList<QList<DirEntry>> readInTurn;
    for (const DirEntry& entry : root) {
        subFolders.append(onF({entry.name}));
        readInTurn.append(linux_.listFolder(subFolders.last()));
    }
    const qsizetype gone = std::find_if(root.begin(), root.end(),
                                        [](const DirEntry& e) { return e.name == "GONE"; }) - root.begin();
    ASSERT_LT(gone, root.size());
    for (const char* inside : {"GONE/.hidden", "GONE/file.txt"})
        ASSERT_EQ(unlink(diskPath(inside).constData()), 0);
    ASSERT_EQ(rmdir(diskPath("GONE/sub \x80").constData()), 0);
    ASSERT_EQ(rmdir(diskPath("GONE").constData()), 0);

    linux_.readAhead(subFolders);
    for (qsizetype position = 0; position < subFolders.size(); ++position) {
        const std::string name = root[position].name.toStdString();
        if (position == gone) {
            EXPECT_EQ(failureOf(subFolders[position]), 76);
            continue;
        }
        const QList<DirEntry> listed = linux_.listFolder(subFolders[position]);
        ASSERT_EQ(listed.size(), readInTurn[position].size()) << name;
        for (qsizetype i = 0; i < listed.size(); ++i) {
            EXPECT_EQ(listed[i].name, readInTurn[position][i].name) << name;
            EXPECT_EQ(listed[i].attributes, readInTurn[position][i].attributes) << name;
            if (listed[i].isFolder()) {
                EXPECT_TRUE(linux_.listFolder(onF({root[position].name, listed[i].name})).isEmpty()) << name;
            }
        }
    }
    linux_.readAhead({});
}

TEST_F(LinuxListingTest, FailuresCarryTheirNumbers)
{
    QDir(disk).mkpath("EMPTY");
    QDir(disk).mkpath("GONE");
    touch("plain.txt");
    EXPECT_TRUE(linux_.listFolder(onF({"EMPTY"})).isEmpty());
    EXPECT_TRUE(linux_.listFolder(onF({"plain.txt"})).isEmpty());  // a file lists nothing
    QDir(disk).rmdir("GONE");
    const struct {
        QStringList names;
        int number;
    } cases[] = {
        {{"GONE"}, 76},
        {{".."}, 76},
        {{"."}, 76},
        {{"a/b"}, 76},
        {{""}, 76},
        {{"plain.txt", "x"}, 76},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOf(onF(c.names)), c.number) << c.names.join("|").toStdString();
    EXPECT_EQ(failureOf(DosPath::root(QLatin1Char('Q'))), 68);
}

TEST_F(LinuxListingTest, VanishedDriveIsNotReady)
{
    QDir(disk).removeRecursively();
    linux_.driveList();
    EXPECT_EQ(failureOf(DosPath::root(QLatin1Char('F'))), 71);
    // Removable while it was there, so a removable drive without a medium now.
    EXPECT_EQ(linux_.getDriveType("F:"), 2);
    EXPECT_EQ(linux_.getLogicalDrives() & (1u << 5), 1u << 5);
}

}  // namespace
