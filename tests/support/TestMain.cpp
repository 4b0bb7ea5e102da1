#include "ChildJob.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs real widgets offscreen, so no display is needed. Started with
// --child-job it runs that one job for a test instead of the tests.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    if (const int childStatus = runChildJobIfAsked(argc, argv); childStatus >= 0)
        return childStatus;
    return RUN_ALL_TESTS();
}
