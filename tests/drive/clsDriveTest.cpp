#include "drive/clsDrive.h"

#include "support/FakeVolumeCalls.h"
#include "FailureOf.h"
#include "base/Failure.h"

#include <gtest/gtest.h>

namespace {

const QString RootA = QStringLiteral("A:\\");

class ClsDriveTest : public ::testing::Test {
protected:
    FakeVolumeCalls fake;
    clsDrive drive{fake};

    // Platform 1 with a sub-version other than " B" makes the drive count clusters in 32-bit
    // arithmetic instead of using the extended query.
    void useClusterPath()
    {
        fake.platformId = 1;
        fake.subVersionNumber = QStringLiteral(" a");
    }
    // Hides the global failureOf inside the fixture, hence the leading :: in the body. It takes a
    // getter of the drive and drops the value, keeping only the failure number.
    int failureOf(double (clsDrive::*member)())
    {
        return ::failureOf([&] { (drive.*member)(); });
    }
};

// The second text is the expected drive in one test and "yes" or "no" in another.
struct DriveCase {
    const char* given;
    const char* kept;
};

TEST_F(ClsDriveTest, DriveKeepsRootsAndCompletesLetters)
{
    // "a:\" is kept untouched, even in lower case. The other incomplete texts are upper-cased and
    // get ":\" appended, so "c:" is not recognised as a drive and turns into "C::\".
    const DriveCase cases[] = {
        {"a", "A:\\"}, {"a:\\", "a:\\"}, {"A:\\", "A:\\"}, {"c:", "C::\\"}, {"", ":\\"},
        {"\\", "\\:\\"},
    };
    for (const DriveCase& c : cases) {
        drive.setDrive(QString::fromUtf8(c.given));
        EXPECT_EQ(drive.Drive(), QString::fromUtf8(c.kept)) << c.given;
    }
}

TEST_F(ClsDriveTest, EnabledComparesWithTheUpperCasedDriveStrings)
{
    fake.driveStrings = {QStringLiteral("a:\\"), QStringLiteral("c:\\")};
    // Only the system's list is upper-cased, not the drive's own text, so "a:\" misses the listed
    // A:\. A given "c:" has become "C::\" by then and matches nothing.
    const DriveCase cases[] = {
        {"A:\\", "yes"}, {"a:\\", "no"}, {"C:\\", "yes"}, {"D:\\", "no"}, {"", "no"},
        {"c:", "no"},
    };
    for (const DriveCase& c : cases) {
        drive.setDrive(QString::fromUtf8(c.given));
        EXPECT_EQ(drive.Enabled(), QString::fromUtf8(c.kept) == QStringLiteral("yes")) << c.given;
    }
    EXPECT_TRUE(fake.calls.contains(QStringLiteral("GetLogicalDriveStringsA(256, 256)")));
}

TEST_F(ClsDriveTest, FreshObjectHasNoFlagsAndMakesNoCall)
{
    EXPECT_FALSE(drive.ACLs());
    EXPECT_FALSE(drive.Unicode());
    EXPECT_FALSE(drive.FileCompress());
    EXPECT_FALSE(drive.VolCompress());
    EXPECT_FALSE(drive.CaseSensitive());
    // CasePreserved has no value where the other flags say false.
    EXPECT_FALSE(drive.CasePreserved().has_value());
    EXPECT_TRUE(fake.calls.isEmpty());
    EXPECT_EQ(drive.Drive(), QString());
}

TEST_F(ClsDriveTest, FlagsFollowTheLastVolumeRead)
{
    struct FlagCase {
        int32_t flags;
        bool acls, unicode, fileCompress, volCompress, caseSensitive, casePreserved;
    };
    // 0x8000 alone means a compressed volume; its neighbours 0x4000 and 0x10000 check that no
    // other bit is taken for it. 0x1F sets the five low flags together.
    const FlagCase cases[] = {
        {0x00008000, false, false, false, true, false, false},
        {0x00010000, false, false, false, false, false, false},
        {0x00004000, false, false, false, false, false, false},
        {0x0000001F, true, true, true, false, true, true},
        {0x00000002, false, false, false, false, false, true},
    };
    drive.setDrive(QStringLiteral("a"));
    for (const FlagCase& c : cases) {
        fake.volumes[RootA].flags = c.flags;
        // Called for its side effect: the read stores the volume's flags. Without it the getters
        // below would still answer for the previous case.
        drive.VolSerial();
        EXPECT_EQ(drive.ACLs(), c.acls) << c.flags;
        EXPECT_EQ(drive.Unicode(), c.unicode) << c.flags;
        EXPECT_EQ(drive.FileCompress(), c.fileCompress) << c.flags;
        EXPECT_EQ(drive.VolCompress(), c.volCompress) << c.flags;
        EXPECT_EQ(drive.CaseSensitive(), c.caseSensitive) << c.flags;
        EXPECT_EQ(drive.CasePreserved(), c.casePreserved ? std::optional<bool>(true) : std::nullopt)
            << c.flags;
    }
}

TEST_F(ClsDriveTest, VolumeReadGivesNamesBeforeTheirNul)
{
    fake.volumes[RootA] = {1, QStringLiteral("DISK1"), -1, 255, 6, QStringLiteral("FAT")};
    drive.setDrive(QStringLiteral("a"));
    EXPECT_EQ(drive.Volume(), QStringLiteral("DISK1"));
    EXPECT_EQ(drive.FileSystem(), QStringLiteral("FAT"));
    EXPECT_EQ(drive.MaxFileName(), 255);
    // The serial is a signed 32-bit number, so one with all bits set comes back as -1.
    EXPECT_EQ(drive.VolSerial(), -1);
    EXPECT_TRUE(fake.calls.contains(QStringLiteral("GetVolumeInformationA(A:\\, 128, 128)")));

    // A shorter name later is ended by its NUL; the rest of the buffer does not show.
    fake.volumes[RootA].volumeName = QStringLiteral("D");
    EXPECT_EQ(drive.Volume(), QStringLiteral("D"));
}

TEST_F(ClsDriveTest, FailedVolumeReadLeavesEmptyNamesAndZeroes)
{
    // This test sets up no volume for Q:\, so the read fails. The getters then give empty or zero
    // values instead of raising a failure.
    drive.setDrive(QStringLiteral("q"));
    EXPECT_EQ(drive.Volume(), QString());
    EXPECT_EQ(drive.FileSystem(), QString());
    EXPECT_EQ(drive.VolSerial(), 0);
}

TEST_F(ClsDriveTest, SectorByteAndClusterSectorRefreshTheClusterFields)
{
    // The values are the call's result, sectors per cluster, bytes per sector, free clusters and
    // total clusters.
    fake.freeSpace[RootA] = {1, 4, 512, 10, 20};
    drive.setDrive(QStringLiteral("a"));
    EXPECT_EQ(drive.SectorByte(), 512);
    // Changed between the two getters without a new setDrive, so a value kept from the first query
    // would show up as 4.
    fake.freeSpace[RootA].sectorsPerCluster = 8;
    EXPECT_EQ(drive.ClusterSector(), 8);
}

TEST_F(ClsDriveTest, OsrTwoStringChoosesTheExtendedQuery)
{
    struct OsrCase {
        std::optional<QString> subVersion;
        bool extended;
    };
    // Only the exact text " B", with its leading blank and capital letter, selects the extended
    // query.
    const OsrCase cases[] = {
        {QStringLiteral(" B"), true},  {QStringLiteral(" A"), false}, {QStringLiteral(" b"), false},
        {QStringLiteral(" C"), false}, {QStringLiteral("B"), false},  {QString(), false},
        {std::nullopt, false},
    };
    drive.setDrive(QStringLiteral("a"));
    fake.platformId = 1;
    // The two tables give different totals, so the result tells which query ran: 3000 from the
    // extended one, 1 * 512 * 2 = 1024 from the cluster one.
    fake.freeSpaceEx[RootA] = {1, 0, 3000, 2000};
    fake.freeSpace[RootA] = {1, 1, 512, 1, 2};
    for (const OsrCase& c : cases) {
        fake.subVersionNumber = c.subVersion;
        EXPECT_EQ(drive.AllSpace(), c.extended ? 3000.0 : 1024.0)
            << c.subVersion.value_or("-").toStdString();
    }
    EXPECT_TRUE(fake.calls.contains(QStringLiteral(
        "RegOpenKeyA(80000002, SOFTWARE\\Microsoft\\Windows\\CurrentVersion)")));
    EXPECT_TRUE(
        fake.calls.contains(QStringLiteral("RegQueryValueExA(7, SubVersionNumber, 1, 128, 128)")));
    // The ANSI version structure is five 4-byte fields plus 128 characters, which makes 148 bytes.
    EXPECT_EQ(fake.lastVersionRequest.size, 148);
}

TEST_F(ClsDriveTest, NtFamilyUsesTheExtendedQueryWithoutTheRegistry)
{
    // On platform 1 this sub-version would lead to the cluster query. Here it must have no effect,
    // because the registry is not opened.
    fake.subVersionNumber = QStringLiteral(" a");
    fake.freeSpaceEx[RootA] = {1, 100, 5000, 700};
    drive.setDrive(QStringLiteral("a"));
    EXPECT_EQ(drive.AllSpace(), 5000.0);
    EXPECT_EQ(drive.FreeSpace(), 700.0);  // all free bytes, not those available to the caller
    EXPECT_FALSE(fake.called(QStringLiteral("RegOpenKeyA")));
    EXPECT_FALSE(fake.called(QStringLiteral("GetDiskFreeSpaceA")));
}

TEST_F(ClsDriveTest, ExtendedCountsBeyondWhatCanBeCarriedOverflow)
{
    drive.setDrive(QStringLiteral("a"));
    // The total is the whole part of the largest signed 64-bit number divided by 10,000 and still
    // passes. The free count is one higher and overflows.
    fake.freeSpaceEx[RootA] = {1, 0, 922'337'203'685'477ull, 922'337'203'685'478ull};
    EXPECT_EQ(drive.AllSpace(), 922'337'203'685'477.0);
    EXPECT_EQ(failureOf(&clsDrive::FreeSpace), failure::Overflow);
}

TEST_F(ClsDriveTest, ExtendedQueryThatFillsNothingGivesZero)
{
    drive.setDrive(QStringLiteral("z"));
    EXPECT_EQ(drive.AllSpace(), 0.0);
    EXPECT_EQ(drive.FreeSpace(), 0.0);
}

TEST_F(ClsDriveTest, ClusterArithmeticIsCheckedSigned32Bit)
{
    useClusterPath();
    drive.setDrive(QStringLiteral("a"));
    // 64 * 512 * 65535 = 2,147,450,880 still fits below 2,147,483,647. One more cluster, as in the
    // next case, gives exactly 2^31 and overflows.
    fake.freeSpace[RootA] = {1, 64, 512, 65535, 65535};
    EXPECT_EQ(drive.AllSpace(), 2'147'450'880.0);
    EXPECT_EQ(drive.FreeSpace(), 2'147'450'880.0);
    fake.freeSpace[RootA] = {1, 64, 512, 100, 65536};
    EXPECT_EQ(failureOf(&clsDrive::AllSpace), failure::Overflow);
    // The same disk still answers for its free space, since only the count being asked for is
    // multiplied.
    EXPECT_EQ(drive.FreeSpace(), 100.0 * 64 * 512);
    fake.freeSpace[RootA] = {1, 65536, 65536, 1, 1};  // the first step already overflows
    EXPECT_EQ(failureOf(&clsDrive::AllSpace), failure::Overflow);
}

TEST_F(ClsDriveTest, MediaTypeMapsUnknownCodesToZero)
{
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4},
                                                 {5, 5}, {6, 6}, {7, 0}, {-1, 0}};
    drive.setDrive(QStringLiteral("a"));
    for (const auto& [platform, expected] : cases) {
        // The fake files drive types under "A:" without the backslash, although the recorded call
        // carries the full root.
        fake.driveTypes[QStringLiteral("A:")] = platform;
        EXPECT_EQ(drive.MediaType(), expected) << platform;
    }
    EXPECT_TRUE(fake.calls.contains(QStringLiteral("GetDriveTypeA(A:\\)")));
}

TEST_F(ClsDriveTest, MediaConditionTurnsAListingFailureIntoFalse)
{
    drive.setDrive(QStringLiteral("a"));
    EXPECT_TRUE(drive.MediaCondition());  // a root without plain files is fine
    // The listing raises this failure inside MediaCondition, which catches it and answers false,
    // so the caller sees no error.
    fake.plainListingFailure[RootA] = failure::DiskNotReady;
    EXPECT_FALSE(drive.MediaCondition());
}

TEST_F(ClsDriveTest, ShowFormatSwapsTheTypeOnlyOnTheNtFamily)
{
    struct FormatCase {
        int32_t platformId;
        int32_t type;
        int32_t passed;
    };
    // On platform 2 the types 0 and 1 change places and 2 passes as it is. On platform 1 nothing
    // is swapped.
    const FormatCase cases[] = {{2, 0, 1}, {2, 1, 0}, {2, 2, 2}, {1, 0, 0}, {1, 1, 1}};
    fake.formatResult = -3;
    for (const FormatCase& c : cases) {
        fake.platformId = c.platformId;
        fake.calls.clear();
        int32_t window = 11;
        int32_t number = 0;
        int32_t type = c.type;
        EXPECT_EQ(drive.ShowFormat(window, number, type), -3);
        // The type is taken by reference, so the caller's own variable holds the swapped value
        // afterwards.
        EXPECT_EQ(type, c.passed);
        EXPECT_EQ(fake.calls.last(),
                  QStringLiteral("SHFormatDrive(11, 0, ffff, %1)").arg(c.passed));
    }
}

TEST_F(ClsDriveTest, VolumeWritePassesRootAndName)
{
    drive.setDrive(QStringLiteral("a"));
    drive.setVolume(QStringLiteral("NEW"));
    EXPECT_TRUE(fake.calls.contains(QStringLiteral("SetVolumeLabelA(A:\\, NEW)")));
}

}  // namespace
