#include "QueueFixture.h"

#include "mainwin/Form1.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/Shape.h"
#include "mainwin/tk/TextBox.h"
#include "print/frmLabelPos.h"
#include "support/DialogTestApp.h"
#include "windows/AppWindows.h"

#include <QTest>
#include <cmath>
#include <functional>

namespace {

void pressSquare(frmLabelPos& positions, int index)
{
    const tk::Shape& square = positions.Shp1()[index];
    const double x = square.Left() + square.Width() / 2;
    const double y = square.Top() + square.Height() / 2;
    QTest::mousePress(positions.window(), Qt::LeftButton, {},
                      QPoint(int(std::lround(x / 15)), int(std::lround(y / 15))));
}

TEST_F(QueueTest, EveryPrintoutOfThePositionDialogCarriesTheTitleAsItsJobName)
{
    struct Printout {
        const char* what;
        std::function<void(frmLabelPos&)> start;
    };
    const Printout printouts[] = {
        {"label", [](frmLabelPos& positions) { pressSquare(positions, 0); }},
        {"MO case", [](frmLabelPos& positions) { QTest::mouseClick(positions.cmdCase().widget(), Qt::LeftButton); }},
        {"CD case", [](frmLabelPos& positions) { QTest::mouseClick(positions.cmdCD().widget(), Qt::LeftButton); }},
    };
    struct Title {
        const char* cell;
        const char* jobName;
    };
    const Title titles[] = {{"PHOTO-2026 (26/01/02)", "ミルテナプリント - PHOTO-2026"},
                            {" (26/01/02)", "ミルテナプリント"}};
    for (const Title& title : titles) {
        for (const Printout& printout : printouts) {
            SCOPED_TRACE(std::string(printout.what) + " titled " + title.cell);
            DialogTestApp fixture;
            fixture.app().surface = &run->surface;
            windowsOf(fixture.app()).form1().Text1(0).setText(QString::fromUtf8(title.cell));
            frmLabelPos& positions = windowsOf(fixture.app()).labelPos();
            DialogTestApp::showActive(positions);
            const size_t before = server->jobs().size();
            printout.start(positions);
            deliverQueuedEventsAndDeleteClosedWindows();

            EXPECT_TRUE(run->messages.empty());
            ASSERT_EQ(server->jobs().size(), before + 1);
            EXPECT_EQ(server->jobs().back().name, QString::fromUtf8(title.jobName));
            fixture.app().surface = &fixture.surface;
        }
    }
}

}  // namespace
