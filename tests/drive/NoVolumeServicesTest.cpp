#include "FailureOf.h"
#include "drive/NoVolumeServices.h"
#include "drive/clsDrive.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// A context given no drives: nothing answers, and whatever asks a disk for its space,
// folders or files meets a device that is not there, before anything is shown.
TEST(NoVolumeServices, EveryDiskCallMeetsAnAbsentDevice)
{
    NoVolumeServices none;
    clsDrive drive(none);
    drive.setDrive(QStringLiteral("F:\\"));
    const DosPath root = DosPath::root(u'F');
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"AllSpace", [&] { drive.AllSpace(); }},
        {"FreeSpace", [&] { drive.FreeSpace(); }},
        {"listFolder", [&] { none.listFolder(root); }},
        {"readFirstLine", [&] { none.readFirstLine(root.child(QStringLiteral("Title.txt"))); }},
        {"replaceFile", [&] { none.replaceFile(root.child(QStringLiteral("Title.txt")), "x"); }},
        {"firstPlainFile", [&] { none.firstPlainFile(QStringLiteral("F:\\")); }},
    };
    for (const auto& [name, call] : calls)
        EXPECT_EQ(failureOf(call), failure::DeviceUnavailable) << name;
}

TEST(NoVolumeServices, NoDriveIsListedOrAnswers)
{
    NoVolumeServices none;
    EXPECT_EQ(none.getLogicalDrives(), 0u);
    EXPECT_EQ(none.getDriveType(QStringLiteral("C:\\")), driveType::NoRoot);
    EXPECT_TRUE(none.driveList().entries.isEmpty());
    EXPECT_FALSE(none.isPlainFile(DosPath::root(u'C').child(QStringLiteral("Title.txt"))));
    QString buffer;
    EXPECT_EQ(none.getLogicalDriveStrings(100, buffer), 0);
}

}  // namespace
