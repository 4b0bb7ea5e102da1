/*
 * Tests how a drive table hands out DOS drive letters to Linux mounts, and how a Drives.map file
 * pins letters of its own. SetUp writes block devices and a desktop's mount table first; a test
 * may then replace the mount table or add a map before it builds the table that reads them. Later
 * mount changes reach an existing table through refresh. The last tests cover the bounds on map
 * lines, with peak memory measured in child processes.
 */
#include "DriveFixtures.h"

#include "drive/DriveMap.h"
#include "drive/DriveTable.h"
#include "support/ChildJob.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The number pair of a row, such as 8:17, ties the mount to its link in the fixture's sysfs. A
// blank in a mount point is written \040, so /mnt/sd\040card must come out as /mnt/sd card. The
// row of /srv/shared has /u/shared as its root instead of /, which marks it as a bind of a folder
// inside 8:3.
const char* const DesktopMounts =
    "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
    "23 28 0:22 / /sys rw,relatime - sysfs sysfs rw\n"
    "24 28 0:6 / /dev rw,relatime - devtmpfs devtmpfs rw\n"
    "28 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
    "29 28 8:3 / /home rw,relatime shared:2 - ext4 /dev/sda3 rw\n"
    "30 28 8:1 / /boot/efi rw,relatime shared:3 - vfat /dev/sda1 rw\n"
    "31 28 8:17 / /media/u/STICK rw,nosuid - vfat /dev/sdb1 rw\n"
    "32 28 179:1 / /mnt/sd\\040card rw - exfat /dev/mmcblk0p1 rw\n"
    "33 28 11:0 / /media/u/CD ro - iso9660 /dev/sr0 ro\n"
    "34 28 0:50 / /mnt/nas rw - nfs4 nas:/export rw\n"
    "35 28 0:51 / /mnt/ram rw - tmpfs tmpfs rw\n"
    "36 28 7:0 / /snap/core/123 ro - squashfs /dev/loop0 ro\n"
    "37 28 8:3 /u/shared /srv/shared rw - ext4 /dev/sda3 rw\n"
    "38 28 0:60 / /run/user/1000 rw - tmpfs tmpfs rw\n"
    "39 28 0:61 / /tmp rw - tmpfs tmpfs rw\n"
    "40 28 8:49 / /data rw - ext4 /dev/sdd1 rw\n"
    "41 28 0:62 / /run/media/u/BOX rw - fuse.sshfs u@box:/ rw\n"
    "42 28 2:0 / /floppy rw - vfat /dev/fd0 rw\n";

// The bus shows in the path itself, usb2 or mmc_host against ata1. The stick and the card are
// expected as type 2 although their removable flags are 0.
const QString Ata = QStringLiteral("pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/");
const QString Usb = QStringLiteral("pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/block/");
const QString Mmc = QStringLiteral("pci0000:00/0000:00:1a.0/mmc_host/mmc0/mmc0:0001/block/");

class DriveTableTest : public ::testing::Test {
protected:
    DriveFixture fixture;

    void SetUp() override
    {
        fixture.addBlockDevice(Ata + "sda", "8:0");
        fixture.setRemovableFlag(Ata + "sda", false);
        for (const char* part : {"1", "2", "3"})
            fixture.addBlockDevice(Ata + "sda/sda" + part, QStringLiteral("8:") + part, true);
        // The flag belongs to the disk, so it goes into sdb, one folder above the sdb1 that the
        // link 8:17 leads to.
        fixture.addBlockDevice(Usb + "sdb/sdb1", "8:17", true);
        fixture.setRemovableFlag(Usb + "sdb", false);  // many sticks say so
        fixture.addBlockDevice(Mmc + "mmcblk0/mmcblk0p1", "179:1", true);
        fixture.setRemovableFlag(Mmc + "mmcblk0", false);
        // The reverse of the stick: an ATA disk whose flag is 1, so /data is expected as type 2
        // while /home on sda is 3.
        fixture.addBlockDevice(Ata + "sdd/sdd1", "8:49", true);
        fixture.setRemovableFlag(Ata + "sdd", true);
        fixture.addBlockDevice(Ata + "sr0", "11:0");
        fixture.writeMountInfo(DesktopMounts);
    }

    static QString folderOf(const DriveTable& table, char letter)
    {
        // Null also comes for a letter that is held while its mount is away, so "(none)" does not
        // mean that the letter is free.
        const DriveSlot* slot = table.drive(QLatin1Char(letter));
        return slot ? slot->folder : QStringLiteral("(none)");
    }
    static int typeOf(const DriveTable& table, char letter)
    {
        const DriveSlot* slot = table.drive(QLatin1Char(letter));
        // 1 is the answer of Windows' GetDriveType for a root that does not exist.
        return slot ? slot->type : 1;
    }
};

TEST_F(DriveTableTest, DesktopVolumesGetLettersByMountPoint)
{
    const DriveTable table(fixture.tablePaths());
    // The floppy takes A; from C on, letters follow the sorted mount points, with / first. The
    // types are those of GetDriveType: 2 removable, 3 fixed, 4 remote, 5 CD-ROM, 6 RAM disk.
    const struct {
        char letter;
        const char* folder;
        int type;
    } expected[] = {
        {'A', "/floppy", 2},          {'C', "/", 3},           {'D', "/data", 2},
        {'E', "/home", 3},            {'F', "/media/u/CD", 5}, {'G', "/media/u/STICK", 2},
        {'H', "/mnt/nas", 4},         {'I', "/mnt/ram", 6},    {'J', "/mnt/sd card", 2},
        {'K', "/run/media/u/BOX", 4},
    };
    for (const auto& drive : expected) {
        EXPECT_EQ(folderOf(table, drive.letter), QString::fromUtf8(drive.folder)) << drive.letter;
        EXPECT_EQ(typeOf(table, drive.letter), drive.type) << drive.letter;
    }
    // /boot, /snap, /run/user, /tmp and the bind of /home are no drives.
    EXPECT_EQ(table.presentDrives().size(), std::size(expected));
    EXPECT_FALSE(table.isGiven(QLatin1Char('B')));
}

TEST_F(DriveTableTest, DriveMapPinsLettersAndIgnoresBadLines)
{
    const QString copy = fixture.makeFolder("usb copy");
    // Only the F line counts: E and m name absent folders, floppy is no known word, HH is no
    // single letter and L's folder is relative. The CRLF and the blanks round = must not end up in
    // the letter or the folder.
    fixture.writeDriveMap(("' my drives\r\n"
                           "F = removable " + copy + "\r\n"
                           "E=fixed /no/such/folder\n"
                           "G=floppy /tmp\n"
                           "this is no drive\n"
                           "HH=fixed /tmp\n"
                           "L=remote relative/folder\n"
                           "m=cdrom /media/u/CD\n").toUtf8());
    const DriveTable table(fixture.tablePaths());
    EXPECT_EQ(folderOf(table, 'F'), copy);
    EXPECT_EQ(typeOf(table, 'F'), 2);
    // E's folder is missing, so E stays free; F is pinned, so the automatic ones pass it.
    EXPECT_EQ(folderOf(table, 'D'), "/data");
    EXPECT_EQ(folderOf(table, 'E'), "/home");
    // Passing over F moves the CD to G, STICK to H and so on, up to BOX, which goes from K to L.
    EXPECT_EQ(folderOf(table, 'G'), "/media/u/CD");
    EXPECT_EQ(folderOf(table, 'L'), "/run/media/u/BOX");  // the last automatic letter
    EXPECT_FALSE(table.isGiven(QLatin1Char('M')));  // /media/u/CD does not exist here
}

TEST(DriveMapTest, ParsesLettersWordsAndFoldersWithBlanks)
{
    // Two of the five lines survive: ' starts a comment, R has no folder and the fourth has no
    // letter. The blank inside the folder stays while those at its end go, and the last line needs
    // no line end.
    const QList<DriveMapEntry> entries =
        parseDriveMap("f=ramdisk  /srv/my stuff  \r\n'Q=fixed /x\nR=fixed\n=fixed /y\nS=cdrom /");
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].letter, QLatin1Char('F'));
    EXPECT_EQ(entries[0].type, 6);
    EXPECT_EQ(entries[0].folder, "/srv/my stuff");
    EXPECT_EQ(entries[1].letter, QLatin1Char('S'));
    EXPECT_EQ(entries[1].type, 5);
}

TEST_F(DriveTableTest, OwnDriveIsTheLongestFolderHoldingTheProgram)
{
    const QString volume = fixture.makeFolder("vol");
    const QString program = fixture.makeFolder("vol/apps/miltena");
    // Here / becomes C and the volume D. The path goes in unescaped, so it must hold no blank.
    fixture.writeMountInfo("28 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
                           "29 28 8:3 / " + volume.toUtf8() + " rw - ext4 /dev/sda3 rw\n");
    DriveTable::Paths paths = fixture.tablePaths();
    paths.programFolder = program;
    // C, D and P all hold the program now, and P has the longest folder. Without the map D wins
    // through vol, and a program in elsewhere is held by / alone.
    fixture.writeFile("vol/apps/miltena/Drives.map", ("P=fixed " + program + "\n").toUtf8());
    EXPECT_EQ(DriveTable(paths).ownDrive(), QLatin1Char('P'));

    QFile::remove(program + "/Drives.map");
    EXPECT_EQ(DriveTable(paths).ownDrive(), QLatin1Char('D'));
    paths.programFolder = fixture.makeFolder("elsewhere");
    EXPECT_EQ(DriveTable(paths).ownDrive(), QLatin1Char('C'));
}

TEST_F(DriveTableTest, LettersHoldWhileMountsComeAndGo)
{
    DriveTable table(fixture.tablePaths());
    QByteArray mounts = DesktopMounts;
    // The text must match its row exactly, or nothing is replaced and the stick stays mounted.
    mounts.replace("31 28 8:17 / /media/u/STICK rw,nosuid - vfat /dev/sdb1 rw\n", "");
    mounts += "50 28 8:33 / /media/u/NEW rw - vfat /dev/sdc1 rw\n";
    fixture.writeMountInfo(mounts);
    table.refresh();
    EXPECT_EQ(table.drive(QLatin1Char('G')), nullptr);
    EXPECT_TRUE(table.isGiven(QLatin1Char('G')));
    // A table built anew would sort NEW before STICK and give it G. This one holds G for the
    // absent stick, and K is the last letter in use, so NEW gets L.
    EXPECT_EQ(folderOf(table, 'L'), "/media/u/NEW");
    // 8:33 has no entry in the fixture's sysfs, and type 2 is expected all the same.
    EXPECT_EQ(typeOf(table, 'L'), 2);
    EXPECT_EQ(folderOf(table, 'H'), "/mnt/nas");

    fixture.writeMountInfo(QByteArray(DesktopMounts) +
                           "50 28 8:33 / /media/u/NEW rw - vfat /dev/sdc1 rw\n");
    table.refresh();
    EXPECT_EQ(folderOf(table, 'G'), "/media/u/STICK");
    EXPECT_EQ(folderOf(table, 'L'), "/media/u/NEW");
}

// The drive table read from the mount table, sysfs and program folder given; false when
// it gives no drive R:.
const QString kReadTableJob = QStringLiteral("read a drive table with R:");
// The arguments come in the order that peakOfReading passes them. The job's name has to stay
// defined above, since this object's constructor takes it during start-up.
const ChildJob kReadTable(kReadTableJob, [](const QStringList& paths) {
    const DriveTable table({paths.value(0), paths.value(1), paths.value(2)});
    return table.isGiven(QLatin1Char('R'));
});

std::optional<long> peakOfReading(const DriveTable::Paths& paths)
{
    return peakMemoryOfChildJob(kReadTableJob, {paths.mountInfo, paths.sysfs, paths.programFolder});
}

TEST_F(DriveTableTest, DriveMapLinesAreBoundedTheFirstOfALetterWinsAndTabsAreBlanks)
{
    const QByteArray one = fixture.makeFolder("one").toUtf8();
    const QByteArray two = fixture.makeFolder("two").toUtf8();
    // Well formed but for its length: 70 * 1024 blanks make it longer than 71680 bytes. Were they
    // merely trimmed, P would be given.
    const QByteArray overlong = "P=fixed " + one + QByteArray(70 * 1024, ' ') + "\n";
    fixture.writeDriveMap("F=removable " + one + "\n"
                          "F=fixed " + two + "\n"
                          + overlong +
                          "T=ramdisk\t" + two + "\r\n"
                          "\tU = cdrom \t " + one + "\t\n");
    const DriveTable table(fixture.tablePaths());
    EXPECT_EQ(folderOf(table, 'F'), QString::fromUtf8(one));
    EXPECT_EQ(typeOf(table, 'F'), 2) << "the first line of a letter wins";
    EXPECT_FALSE(table.isGiven(QLatin1Char('P'))) << "a line past the bound is ignored";
    EXPECT_EQ(folderOf(table, 'T'), QString::fromUtf8(two));
    EXPECT_EQ(typeOf(table, 'T'), 6);
    EXPECT_EQ(folderOf(table, 'U'), QString::fromUtf8(one));
}

TEST_F(DriveTableTest, AHugeDriveMapIsReadInBoundedMemory)
{
    const QByteArray folder = fixture.makeFolder("stick").toUtf8();
    QFile map(fixture.path("program/Drives.map"));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    // Written 64 times without a line end, this makes one line of 64 MiB, which the newline before
    // R closes.
    const QByteArray noise(1024 * 1024, 'x');
    for (int megabyte = 0; megabyte < 64; ++megabyte)
        map.write(noise);
    map.write("\nR=removable " + folder + "\n");
    // Flushes what QFile still buffers, so that the table finds the R line.
    map.close();
    const DriveTable table(fixture.tablePaths());
    EXPECT_EQ(folderOf(table, 'R'), QString::fromUtf8(folder)) << "the line after the long one counts";

    // Each read in a child of its own, against a map of one line.
    DriveFixture small;
    small.writeDriveMap("R=removable " + small.makeFolder("stick").toUtf8() + "\n");
    const std::optional<long> huge = peakOfReading(fixture.tablePaths());
    const std::optional<long> plain = peakOfReading(small.tablePaths());
    ASSERT_TRUE(huge && plain) << "a read in a child process failed";
    // 16 * 1024 KiB is 16 MiB, a quarter of the long line, so a reader holding that line whole
    // would exceed it.
    EXPECT_LT(*huge - *plain, 16 * 1024) << "KiB more at the peak than for a map of one line";
}

}  // namespace
