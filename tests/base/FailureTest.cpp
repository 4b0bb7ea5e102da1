#include "base/Failure.h"

#include <cerrno>
#include <gtest/gtest.h>

TEST(FailureNumbers, SystemErrorsMapToTheNumbersTheMessagesShow)
{
    struct Case { int error; bool folder; int number; };
    const Case cases[] = {
        {ENOMEDIUM, false, 71}, {EIO, false, 71}, {ENODEV, false, 68}, {ENXIO, false, 68},
        {ENOENT, true, 76}, {ENOENT, false, 53}, {ENOTDIR, false, 76}, {EACCES, false, 70},
        {EPERM, false, 70}, {EROFS, false, 70}, {ENOSPC, false, 61}, {EDQUOT, false, 61},
        {EBUSY, false, 75},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureNumberForErrno(c.error, c.folder), c.number) << c.error;
}
