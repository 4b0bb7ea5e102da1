/*
 * Checks that work put off until a window's first paint runs once, and not at all if the window
 * goes before it paints. Preparing the busy pointer must leave no override cursor and no extra
 * window behind.
 */
#include "mainwin/tk/ReadyAhead.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(ReadyAheadTest, PreparationRunsOnceAfterTheWindowFirstDraws)
{
    QWidget window;
    window.resize(120, 80);
    int runs = 0;
    tk::prepareAfterFirstPaint(window, [&runs] { ++runs; });
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([&runs] { return runs > 0; }));
    // Forces a second paint, which must not start the preparation again.
    window.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST(ReadyAheadTest, AWindowClosedBeforeItDrawsRunsNoPreparation)
{
    int runs = 0;
    {
        auto window = std::make_unique<QWidget>();
        // The window is destroyed at the end of the block without having been shown, so no paint
        // can start the work.
        tk::prepareAfterFirstPaint(*window, [&runs] { ++runs; });
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
}

TEST(ReadyAheadTest, TheBusyPointerIsPreparedWithoutShowingIt)
{
    const qsizetype windowsBefore = QGuiApplication::topLevelWindows().size();
    tk::prepareBusyPointer();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::topLevelWindows().size(), windowsBefore);
}

}  // namespace
