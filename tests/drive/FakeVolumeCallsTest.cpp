#include "support/FakeVolumeCalls.h"

#include <gtest/gtest.h>

namespace {

TEST(FakeVolumeCallsTest, DriveTypesAnswerEitherSpellingOfTheRoot)
{
    FakeVolumeCalls fake;
    fake.driveTypes["F:"] = 2;
    EXPECT_EQ(fake.getDriveType("F:"), 2);
    EXPECT_EQ(fake.getDriveType("f:\\"), 2);
    EXPECT_EQ(fake.getDriveType("G:"), 1);
    EXPECT_EQ(fake.calls.first(), "GetDriveTypeA(F:)");
}

}  // namespace
