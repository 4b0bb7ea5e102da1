#include "DriveFixtures.h"

#include "drive/DiskIds.h"
#include "drive/FileSystemTraits.h"
#include "drive/LinuxVolumeServices.h"
#include "drive/NameBuffer.h"
#include "drive/clsDrive.h"
#include "base/Failure.h"
#include "support/ProcessRun.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>

namespace {

// Uses EXPECT because a gtest ASSERT cannot return from a function with a result. After a failed
// call the zeroed structure is returned.
struct statvfs statOf(const QString& folder)
{
    struct statvfs info {};
    EXPECT_EQ(statvfs(QFile::encodeName(folder).constData(), &info), 0);
    return info;
}

// This machine's own mounts, with F: pinned to a temporary folder.
class PinnedDriveTest : public ::testing::Test {
protected:
    DriveFixture fixture;
    // Must stay declared after the fixture, which has to exist before it can make the folder.
    QString folder = fixture.makeFolder("usb-copy");

    // The drive map is written before the services are built from the paths. Only the mount table
    // and sysfs are switched to the real ones; the other paths stay inside the fixture.
    LinuxVolumeServices services()
    {
        fixture.writeDriveMap(("F=removable " + folder + "\n").toUtf8());
        LinuxVolumePaths paths = fixture.servicePaths();
        paths.mountInfo = QStringLiteral("/proc/self/mountinfo");
        paths.sysfs = QStringLiteral("/sys");
        return LinuxVolumeServices(paths);
    }
};

TEST_F(PinnedDriveTest, MapEntryMakesARemovableDrive)
{
    LinuxVolumeServices linux_ = services();
    EXPECT_EQ(linux_.getDriveType("F:"), 2);
    EXPECT_EQ(linux_.getDriveType("f:\\"), 2);
    // Bit 0 stands for A:, so F: is bit 5.
    EXPECT_NE(linux_.getLogicalDrives() & (1u << 5), 0u);
    // Without its colon the letter is not taken as a drive and gets the same 1 as Y:, which has no
    // map entry.
    EXPECT_EQ(linux_.getDriveType("F"), 1);
    EXPECT_EQ(linux_.getDriveType("Y:"), 1);
}

TEST_F(PinnedDriveTest, DriveObjectSpaceIsTheFolderVolumeSpace)
{
    LinuxVolumeServices linux_ = services();
    clsDrive drive(linux_);
    drive.setDrive("f:\\");
    const struct statvfs info = statOf(folder);
    EXPECT_EQ(drive.AllSpace(), double(info.f_blocks) * info.f_frsize);
    // Other programs write to the same disk meanwhile, so the free count may move a little.
    constexpr double settlingBytes = 16.0 * 1024 * 1024;
    // FreeSpace counts all free blocks (f_bfree), including those reserved for privileged users.
    // The "available" figure of getDiskFreeSpaceEx is compared with f_bavail instead.
    EXPECT_NEAR(drive.FreeSpace(), double(info.f_bfree) * info.f_frsize, settlingBytes);
    EXPECT_TRUE(drive.MediaCondition());
}

TEST_F(PinnedDriveTest, ClusterGeometryMultipliesToTheBlockSize)
{
    LinuxVolumeServices linux_ = services();
    int32_t sectors = 0, bytes = 0, freeClusters = 0, totalClusters = 0;
    ASSERT_NE(linux_.getDiskFreeSpace("F:\\", sectors, bytes, freeClusters, totalClusters), 0);
    const struct statvfs info = statOf(folder);
    // The split into sectors and bytes is left open; only the product is fixed, for example 8 *
    // 512 = 4096.
    EXPECT_EQ(uint64_t(sectors) * bytes, info.f_frsize);
    // The cluster count is capped at the signed 32-bit maximum. With 4096-byte blocks that happens
    // from 8 TiB upwards.
    EXPECT_EQ(uint64_t(totalClusters), std::min<uint64_t>(info.f_blocks, INT32_MAX));

    // The disk is shared with whatever else runs, so its free space may move between two
    // readings: the answer must lie between a reading taken before and one taken after.
    uint64_t available = 0, total = 0, free = 0;
    const uint64_t before = uint64_t(statOf(folder).f_bavail) * info.f_frsize;
    ASSERT_NE(linux_.getDiskFreeSpaceEx("F:\\", available, total, free), 0);
    const uint64_t after = uint64_t(statOf(folder).f_bavail) * info.f_frsize;
    EXPECT_GE(available, std::min(before, after));
    EXPECT_LE(available, std::max(before, after));
    EXPECT_EQ(linux_.getDiskFreeSpaceEx("Y:\\", available, total, free), 0);
}

TEST_F(PinnedDriveTest, VolumeInformationAndTheAbsentPlatformParts)
{
    LinuxVolumeServices linux_ = services();
    clsDrive drive(linux_);
    drive.setDrive("F");
    EXPECT_EQ(drive.MaxFileName(), int32_t(statOf(folder).f_namemax));
    EXPECT_FALSE(drive.FileSystem().isEmpty());
    EXPECT_TRUE(drive.CaseSensitive());

    OsVersionInfo version;
    linux_.getVersionEx(version);
    // Platform id 2 is the NT family, for which clsDrive takes the extended space query without
    // looking in the registry.
    EXPECT_EQ(version.platformId, 2);
    uint32_t key = 0;
    // The three refusals follow different conventions: nonzero for the registry call, 0 for the
    // label call and -1 for the format call.
    EXPECT_NE(linux_.regOpenKey(VolumeServices::HkeyLocalMachine, "SOFTWARE", key), 0);
    EXPECT_EQ(linux_.setVolumeLabel("F:\\", "NEW"), 0);
    EXPECT_EQ(linux_.shFormatDrive(0, 5, 0xFFFF, 0), -1);
}

TEST(LinuxDriveListTest, ShowsLabelsAndTheProgramDrive)
{
    DriveFixture fixture;
    const QString stick = fixture.makeFolder("stick");
    const QString program = fixture.makeFolder("program");
    // The stick is mounted before the program folder, yet it comes out as E: behind the program's
    // D:. Letters therefore do not simply follow the order of these lines.
    fixture.writeMountInfo("28 1 8:2 / / rw - ext4 /dev/sda2 rw\n"
                           "31 28 8:17 / " + stick.toUtf8() + " rw - vfat /dev/sdb1 rw\n"
                           "32 28 8:33 / " + program.toUtf8() + " rw - ext4 /dev/sdc1 rw\n");
    // The link name carries the blank as the literal escape \x20, which has to come back as a real
    // blank in the label.
    fixture.addDiskLink("by-label/USB\\x20STICK", "sdb1");
    fixture.addDiskLink("by-uuid/1A2B-FC4D", "sdb1");
    LinuxVolumeServices linux_(fixture.servicePaths());
    const DriveList list = linux_.driveList();
    EXPECT_EQ(list.entries, QStringList({"c:", "d:", "e: [USB STICK]"}));
    EXPECT_EQ(list.ownIndex, 1);

    clsDrive drive(linux_);
    drive.setDrive("E:\\");
    EXPECT_EQ(drive.Volume(), "USB STICK");
    EXPECT_EQ(drive.VolSerial(), int32_t(0x1A2BFC4Du));
    EXPECT_EQ(drive.FileSystem(), "FAT32");
    QString buffer = nameBuffer::fresh(256);
    // Three roots of four characters each (letter, colon, backslash, NUL) make 12. The extra NUL
    // that ends the whole list is not counted.
    EXPECT_EQ(linux_.getLogicalDriveStrings(256, buffer), 12);
    EXPECT_EQ(buffer.left(12), QStringLiteral("C:\\%1D:\\%1E:\\%1").arg(QChar(0)));
}

TEST(DiskIdsTest, SerialOnlyFromFatStyleIds)
{
    DriveFixture fixture;
    fixture.addDiskLink("by-uuid/0123-ABCD", "sdb1");
    fixture.addDiskLink("by-uuid/2f1e5b8a-5c1d-4c1e-9f53-1d2b3c4d5e6f", "sda2");
    const struct {
        const char* id;
        int32_t serial;
    } cases[] = {{"be0f-19a7", int32_t(0xBE0F19A7u)}, {"0123-ABCG", 0}, {"01234ABCD", 0},
                 {"0123-ABCDE", 0}, {"012-ABCDE", 0}, {"０１２３-ABCD", 0}};
    for (size_t i = 0; i < std::size(cases); ++i)
        fixture.addDiskLink(QStringLiteral("by-uuid/%1").arg(QString::fromUtf8(cases[i].id)), QStringLiteral("sdc%1").arg(i));
    const DiskIds ids(fixture.path("devdisk"));
    EXPECT_EQ(ids.serialOf("/dev/sdb1"), 0x0123ABCD);
    EXPECT_EQ(ids.serialOf("/dev/sda2"), 0);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ids.serialOf(QStringLiteral("/dev/sdc%1").arg(i)), cases[i].serial) << cases[i].id;
    EXPECT_EQ(ids.serialOf("nas:/export"), 0);
    EXPECT_EQ(ids.labelOf("/dev/sdb1"), QString());
    // A 128-bit UUID is the file system's own name; a FAT-style id is only its serial.
    EXPECT_EQ(ids.uuidOf("/dev/sda2"), QStringLiteral("2f1e5b8a-5c1d-4c1e-9f53-1d2b3c4d5e6f"));
    EXPECT_EQ(ids.uuidOf("/dev/sdb1"), QString());
}

// A volume in an image file, made by the file system's own mkfs; false when it cannot be.
bool makeVolume(const QString& image, const QString& program, const QStringList& arguments)
{
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(8 * 1024 * 1024))
        return false;
    file.close();
    return runProcess({.program = program, .arguments = arguments + QStringList{image}, .timeLimitMs = 20'000}).exitCode
           == 0;
}

// Without udev's links the label, serial and UUID come from the volume itself, so two volumes of
// one size are told apart by them.
TEST(DiskIdsTest, WithoutUdevTheVolumeSaysItsOwnLabelAndSerial)
{
    DriveFixture fixture;
    const QString ext4 = fixture.path("photo.img");
    const QString vfat = fixture.path("stick.img");
    if (!makeVolume(ext4, "/usr/sbin/mkfs.ext4", {"-q", "-F", "-L", "写真2024", "-U", "0B7E4C2A-93D1-4F5E-8A6B-1C2D3E4F5A6B"})
        || !makeVolume(vfat, "/usr/sbin/mkfs.vfat", {"-n", "STICK", "-i", "1A2B3C4D"}))
        GTEST_SKIP() << "mkfs.ext4 or mkfs.vfat is not installed (make deps installs them)";
    const DiskIds ids(fixture.path("no-devdisk"));
    EXPECT_EQ(ids.labelOf(ext4), QStringLiteral("写真2024"));
    EXPECT_EQ(ids.serialOf(ext4), 0) << "an ext4 id is no FAT-style serial";
    EXPECT_EQ(ids.labelOf(vfat), QStringLiteral("STICK"));
    EXPECT_EQ(ids.serialOf(vfat), 0x1A2B3C4D);
    EXPECT_EQ(ids.uuidOf(ext4), QStringLiteral("0b7e4c2a-93d1-4f5e-8a6b-1c2d3e4f5a6b"));
    EXPECT_EQ(ids.uuidOf(vfat), QString());
    for (const QString& source : {QStringLiteral("nas:/export"), fixture.path("missing.img"), fixture.path("")}) {
        EXPECT_EQ(ids.labelOf(source), QString()) << source.toStdString();
        EXPECT_EQ(ids.serialOf(source), 0) << source.toStdString();
    }
}

TEST(FileSystemTraitsTest, NamesAndFlagsFromTheMountType)
{
    EXPECT_EQ(FileSystemTraits::of("vfat").name, "FAT32");
    // These are the Windows volume flags: 0x6 is preserved case (0x2) plus Unicode names (0x4).
    // The 0xF of ext4 adds case sensitivity (0x1) and ACLs (0x8), and 0x10 is file compression.
    EXPECT_EQ(FileSystemTraits::of("vfat").flags, 0x6);
    EXPECT_EQ(FileSystemTraits::of("ntfs3").flags & 0x10, 0x10);
    EXPECT_EQ(FileSystemTraits::of("ext4").name, "ext4");
    EXPECT_EQ(FileSystemTraits::of("ext4").flags, 0xF);
}

}  // namespace
