#include "drive/VolumeDriveList.h"
#include "support/FakeDiskAccess.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

const QStringList TwoDrives{QStringLiteral("c: [root]"), QStringLiteral("f: [STICK]")};

// The main window starts at its own drive and fills the list from that one reading; the
// volumes are read again only when the list opens again.
TEST(VolumeDriveList, TheFirstFillingTakesTheReadingOfTheStartAndEachOpeningReadsAnew)
{
    FakeDiskAccess disks;
    disks.drives = DriveList{TwoDrives, 1};
    VolumeDriveList list(disks);

    EXPECT_EQ(list.ownDrive(), QStringLiteral("f:"));
    EXPECT_EQ(list.entries(), TwoDrives);
    EXPECT_EQ(disks.calls, QStringList{QStringLiteral("driveList()")});

    disks.drives.entries.append(QStringLiteral("g: [CARD]"));
    EXPECT_EQ(list.entries(), TwoDrives + QStringList{QStringLiteral("g: [CARD]")});
    EXPECT_EQ(list.ownDrive(), QStringLiteral("f:")) << "the start stays the drive found at first";
    EXPECT_EQ(disks.calls.size(), 2);
}

TEST(VolumeDriveList, StartsAtNoDriveWhenNoListedDriveHoldsTheProgram)
{
    struct Case { DriveList drives; QString own; };
    const Case cases[] = {
        {{TwoDrives, 0}, QStringLiteral("c:")},
        {{TwoDrives, -1}, QString()},
        {{{}, -1}, QString()},
    };
    for (const Case& c : cases) {
        FakeDiskAccess disks;
        disks.drives = c.drives;
        EXPECT_EQ(VolumeDriveList(disks).ownDrive(), c.own) << c.drives.ownIndex;
    }
}

}  // namespace
