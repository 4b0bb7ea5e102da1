#include "print/JobTrouble.h"

#include <gtest/gtest.h>

namespace {

// What the print system can say of a followed job, and what the user is then told.
TEST(JobTrouble, ThePrintersOwnWordsAreToldWhenItStopsOrFaultsAndNothingOtherwise)
{
    struct Case {
        const char* what;
        JobStatus status;
        bool lastLook;
        std::optional<QString> told;
    };
    const QString offline = QStringLiteral("The printer may not exist or is unavailable at this time.");
    const Case cases[] = {
        {"completed", {9, {}, {}, 3, {}, {}}, false, std::nullopt},
        {"canceled by someone", {7, {QStringLiteral("job-canceled-by-user")}, {}, 3, {}, {}}, false, std::nullopt},
        {"pending behind others", {3, {}, {}, 4, {}, QStringLiteral("Printing page 1")}, true, std::nullopt},
        {"waiting in a paused queue", {3, {}, {}, 5, {QStringLiteral("paused")}, QStringLiteral("Paused")}, true,
         std::nullopt},
        {"being sent, early", {5, {QStringLiteral("job-printing")}, {}, 4, {}, offline}, false, std::nullopt},
        {"still being sent at the last look", {5, {QStringLiteral("job-printing")}, {}, 4, {}, offline}, true, offline},
        {"stopped without a word", {6, {QStringLiteral("job-printing")}, {}, 3, {}, {}}, false, QString()},
        {"aborted with the job's word", {8, {}, QStringLiteral("Filter failed"), 3, {}, {}}, false,
         QStringLiteral("Filter failed")},
        {"paper out", {5, {}, {}, 4, {QStringLiteral("media-empty-error")}, {}}, false,
         QStringLiteral("media-empty-error")},
        {"offline with a message", {3, {}, {}, 4, {QStringLiteral("offline-report")}, QStringLiteral("オフライン")},
         false, QStringLiteral("オフライン")},
        {"printer stopped by an error", {3, {}, {}, 5, {QStringLiteral("paused")}, QStringLiteral("Backend failed")},
         false, QStringLiteral("Backend failed")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(jobTrouble(c.status, c.lastLook), c.told);
    }
}

TEST(JobTrouble, TheMessageNamesTheQueueAndAddsTheWordsWhenThereAreAny)
{
    EXPECT_EQ(jobTroubleMessage(QStringLiteral("Office"), QStringLiteral("media-empty-error")),
              QStringLiteral("印刷が止まっています。\nOffice\nmedia-empty-error"));
    EXPECT_EQ(jobTroubleMessage(QStringLiteral("Office"), QString()), QStringLiteral("印刷が止まっています。\nOffice"));
}

}  // namespace
