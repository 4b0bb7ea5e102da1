/*
 * Tables of inputs and expected texts for the pure functions that word the usage, the title line
 * and the error messages; no window or drive is involved.
 */
#include "filelist/FailureMessages.h"
#include "filelist/TitleLine.h"
#include "filelist/UsageText.h"

#include <gtest/gtest.h>

namespace {

// A total up to 600000000 gives KB and one above it MB. The free space is divided by 1000 or
// 1000000 and cut, not rounded: 999999 free on a large disk reads 0MB.
TEST(UsageText, UnitFollowsTheTotalNumberTheFreeSpace)
{
    const struct {
        int64_t total;
        double free;
        const char* text;
    } cases[] = {
        {600000000, 1234567, "残 1234KB"},
        {600000001, 1234567890, "残 1234MB"},
        {1440000, 1234567, "残 1234KB"},
        {1440000, 999, "残 0KB"},
        {600000001, 999999, "残 0MB"},
        {8000000000, 7999999999, "残 7999MB"},
        {0, 0, "残 0KB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(usageText(c.total, c.free), QString::fromUtf8(c.text)) << c.total;
}

TEST(TitleLine, DateIsTwoDigitYearAndNoLeadingZeros)
{
    EXPECT_EQ(scanDateText(QDate(2000, 4, 11)), "00.4.11");
    EXPECT_EQ(scanDateText(QDate(1999, 12, 1)), "99.12.1");
    EXPECT_EQ(scanDateText(QDate(2026, 1, 2)), "26.1.2");
    EXPECT_EQ(titleLine("Backup", QString::fromUtf8("残 1234KB"), QDate(2000, 4, 11)),
              QString::fromUtf8("Backup (残 1234KB 00.4.11)"));
}

// The title ends two characters before the first 残, whatever those characters are. In "MYDISK (残"
// that sign is ninth, leaving six characters; at position 3 the title is empty, and at 1 or 2
// there is none.
TEST(TitleLine, SavedTitleIsTheTextBeforeTheParenthesisOfTheFirstUsage)
{
    const struct {
        const char* line;
        std::optional<QString> title;
    } cases[] = {
        {"残 12KB", std::nullopt},
        {"a残", std::nullopt},
        {"ab残", QString()},
        {"MYDISK (残 1MB 00.4.11)", QString("MYDISK")},
        {"X (残 1MB 00.4.11) (残 2MB)", QString("X")},
        {"no usage here", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(savedTitle(QString::fromUtf8(c.line)), c.title) << c.line;
}

// A number that is not negative has a blank in the place of its sign, hence "# 71" but "#-5". Of
// the numbers tried, 68, 71 and 76 add the note on the medium.
TEST(FailureMessages, NumberHasALeadingSpaceUnlessNegative)
{
    const struct {
        int number;
        const char* error;
    } cases[] = {
        {71, "Error # 71  Media Not Ready"},
        {68, "Error # 68  Media Not Ready"},
        {76, "Error # 76  Media Not Ready"},
        {6, "Error # 6"},
        {62, "Error # 62"},
        {0, "Error # 0"},
        {-5, "Error #-5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorMessage(c.number), c.error) << c.number;
    EXPECT_EQ(cannotWriteMessage(70),
              QString::fromUtf8("書き込みできません (Error # 70)"));
}

}  // namespace
