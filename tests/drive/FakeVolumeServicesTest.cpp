/*
 * Checks the scripted fake of the volume services: folder listings, injected failures, file writes
 * and drive types. SetUp scripts a disk A: with readme.txt and a folder DATA that holds OLD. A
 * test then sets the fake's fields and looks at its answers, or at the failure number that
 * failureOf catches.
 */
#include "support/FakeVolumeServices.h"

#include "FailureOf.h"

#include <gtest/gtest.h>

namespace {

// The scan tests lean on these behaviours of the fake.
class FakeVolumeServicesTest : public ::testing::Test {
protected:
    FakeVolumeServices fake;
    const DosPath root = DosPath::root(QLatin1Char('A'));

    void SetUp() override
    {
        fake.addFolder(root, {FakeVolumeServices::folderEntry("DATA"),
                              FakeVolumeServices::fileEntry("readme.txt")});
        fake.addFolder(root.child("DATA"), {FakeVolumeServices::folderEntry("OLD")});
    }
};

TEST_F(FakeVolumeServicesTest, ListsScriptedFoldersAndNothingForAPlainFile)
{
    EXPECT_EQ(fake.listFolder(root).size(), 2);
    EXPECT_TRUE(fake.listFolder(root.child("readme.txt")).isEmpty());
    // WORK was never scripted, hence 76; failFolder below makes even a scripted folder fail.
    EXPECT_EQ(failureOf([&] { fake.listFolder(root.child("WORK")); }), 76);
    fake.failFolder(root.child("DATA"), 71);
    EXPECT_EQ(failureOf([&] { fake.listFolder(root.child("DATA")); }), 71);
}

TEST_F(FakeVolumeServicesTest, MediumRemovedAfterSomeListings)
{
    fake.mediumRemovedAfterListings = 1;
    EXPECT_EQ(fake.listFolder(root).size(), 2);
    // Listing the root used up the one allowed, so DATA fails though it is scripted.
    EXPECT_EQ(failureOf([&] { fake.listFolder(root.child("DATA")); }), 71);
}

TEST_F(FakeVolumeServicesTest, ReplaceFailsOnceThenSucceeds)
{
    const DosPath title = root.child("Title.txt");
    fake.replaceFailures = {71};
    EXPECT_EQ(failureOf([&] { fake.replaceFile(title, "T\r\n"); }), 71);
    // The failed try used up the 71 and recorded no write.
    EXPECT_TRUE(fake.writes.empty());
    fake.replaceFile(title, "T\r\n");
    ASSERT_EQ(fake.writes.size(), 1u);
    EXPECT_TRUE(fake.isPlainFile(title));
    EXPECT_EQ(fake.readFirstLine(title), QByteArray("T"));
    // An empty file gives nullopt, not an empty line.
    fake.files[title] = "";
    EXPECT_EQ(fake.readFirstLine(title), std::nullopt);
}

TEST_F(FakeVolumeServicesTest, DriveTypesAnswerEitherSpellingOfTheRoot)
{
    fake.driveTypes["F:"] = 2;
    EXPECT_EQ(fake.getDriveType("F:"), 2);
    EXPECT_EQ(fake.getDriveType("f:\\"), 2);
    EXPECT_EQ(fake.getDriveType("G:"), 1);
    EXPECT_EQ(fake.calls.first(), "GetDriveTypeA(F:)");
}

}  // namespace
