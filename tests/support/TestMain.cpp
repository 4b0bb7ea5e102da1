#include "ChildJob.h"
#include "TestLocale.h"

#include <gtest/gtest.h>

#ifdef MILTENA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

// Every test program runs offscreen, so no display is needed, and in the users' locale; the
// core's tests run without widgets, as the core has none. Started with --child-job a program
// runs that one job for a test instead of the tests.
int main(int argc, char* argv[])
{
    useTestLocale();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication application(argc, argv);
    if (const int childStatus = runChildJobIfAsked(argc, argv); childStatus >= 0)
        return childStatus;
    return RUN_ALL_TESTS();
}
