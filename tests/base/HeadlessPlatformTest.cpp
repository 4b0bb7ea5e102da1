#include "base/Platform.h"

#include <gtest/gtest.h>

namespace {

// A run without windows answers every question with the choice that changes nothing, so a
// headless run never overwrites, retries or ends on an answer no one gave.
TEST(HeadlessPlatform, AnswersWithTheChoiceThatChangesNothing)
{
    const struct {
        int buttons;
        int answer;
    } cases[] = {
        {mb::OKOnly, mb::OK},
        {mb::OKOnly | mb::Exclamation, mb::OK},
        {mb::YesNo, mb::No},
        {mb::YesNo | mb::Exclamation, mb::No},
        {mb::RetryCancel, mb::Cancel},
        {mb::RetryCancel | mb::Exclamation, mb::Cancel},
    };
    HeadlessPlatform platform;
    for (const auto& c : cases)
        EXPECT_EQ(platform.MsgBox(QStringLiteral("?"), c.buttons), c.answer) << c.buttons;
}

TEST(HeadlessPlatform, KeepsPointerBeepsAndTheEnd)
{
    HeadlessPlatform platform;
    platform.setMousePointer(pointer::Hourglass);
    platform.Beep();
    platform.Beep();
    EXPECT_EQ(platform.mousePointer(), pointer::Hourglass);
    EXPECT_EQ(platform.beepCount(), 2);
    EXPECT_FALSE(platform.ended());
    platform.End();
    EXPECT_TRUE(platform.ended());
}

}  // namespace
