#include "support/FakeDiskAccess.h"

#include "FailureOf.h"

#include <gtest/gtest.h>

namespace {

// The scan tests lean on these behaviours of the fake.
class FakeDiskAccessTest : public ::testing::Test {
protected:
    FakeDiskAccess fake;
    const DosPath root = DosPath::root(QLatin1Char('A'));

    void SetUp() override
    {
        fake.addFolder(root, {FakeDiskAccess::folderEntry("DATA"),
                              FakeDiskAccess::fileEntry("readme.txt")});
        fake.addFolder(root.child("DATA"), {FakeDiskAccess::folderEntry("OLD")});
    }
};

TEST_F(FakeDiskAccessTest, ListsScriptedFoldersAndNothingForAPlainFile)
{
    EXPECT_EQ(fake.listFolder(root).size(), 2);
    EXPECT_TRUE(fake.listFolder(root.child("readme.txt")).isEmpty());
    EXPECT_EQ(failureOf([&] { fake.listFolder(root.child("WORK")); }), 76);
    fake.failFolder(root.child("DATA"), 71);
    EXPECT_EQ(failureOf([&] { fake.listFolder(root.child("DATA")); }), 71);
}

TEST_F(FakeDiskAccessTest, MediumRemovedAfterSomeListings)
{
    fake.mediumRemovedAfterListings = 1;
    EXPECT_EQ(fake.listFolder(root).size(), 2);
    EXPECT_EQ(failureOf([&] { fake.listFolder(root.child("DATA")); }), 71);
}

TEST_F(FakeDiskAccessTest, ReplaceFailsOnceThenSucceeds)
{
    const DosPath title = root.child("Title.txt");
    fake.replaceFailures = {71};
    EXPECT_EQ(failureOf([&] { fake.replaceFile(title, "T\r\n"); }), 71);
    EXPECT_TRUE(fake.writes.empty());
    fake.replaceFile(title, "T\r\n");
    ASSERT_EQ(fake.writes.size(), 1u);
    EXPECT_TRUE(fake.isPlainFile(title));
    EXPECT_EQ(fake.readFirstLine(title), QByteArray("T"));
    fake.files[title] = "";
    EXPECT_EQ(fake.readFirstLine(title), std::nullopt);
}

}  // namespace
