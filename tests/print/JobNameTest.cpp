/*
 * Checks over a table of titles that jobName joins the program's name and the title, cut off
 * before its bracketed date and trimmed.
 */
#include "print/JobName.h"

#include <gtest/gtest.h>

namespace {

TEST(JobName, IsTheProgramAndTheTitleBeforeItsDate)
{
    struct Case {
        const char* title;
        const char* name;
    };
    // The bracket in "A(B) C" follows no space and stays. When nothing is left of the title, the
    // dash goes too.
    const Case cases[] = {
        {"PHOTO-2026 (2026/01/02)", "ミルテナプリント - PHOTO-2026"},
        {"PHOTO-2026", "ミルテナプリント - PHOTO-2026"},
        {"  写真 2026  (26/01/02) (2)", "ミルテナプリント - 写真 2026"},
        {"A(B) C", "ミルテナプリント - A(B) C"},
        {" (2026/01/02)", "ミルテナプリント"},
        {"", "ミルテナプリント"},
        {"   ", "ミルテナプリント"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jobName(QString::fromUtf8(c.title)), QString::fromUtf8(c.name)) << c.title;
}

}  // namespace
