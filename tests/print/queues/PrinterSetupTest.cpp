#include "QueueFixture.h"

#include "mainwin/tk/CommandButton.h"
#include "print/frmLabelPos.h"
#include "support/DialogTestApp.h"
#include "windows/AppWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// The printer setup opened from the position dialog, the given hand acting on it once it is
// shown; false when no setup dialog appeared.
bool inPrinterSetup(DialogTestApp& fixture, const std::function<void(QPrintDialog&)>& hand)
{
    frmLabelPos& positions = windowsOf(fixture.app()).labelPos();
    DialogTestApp::showActive(positions);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* setup = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        seen = setup != nullptr;
        if (setup)
            hand(*setup);
    });
    QTest::mouseClick(positions.cmdSetPrn().widget(), Qt::LeftButton);
    return seen;
}

QComboBox* printerList(QPrintDialog& setup)
{
    return setup.findChild<QComboBox*>(QStringLiteral("printers"));
}

TEST_F(QueueTest, PrinterSetupOffersQueuesOnlyAndPromisesNoPrintout)
{
    DialogTestApp fixture;
    fixture.app().surface = &run->surface;
    QStringList entries;
    QString acceptText;
    ASSERT_TRUE(inPrinterSetup(fixture, [&](QPrintDialog& setup) {
        if (QComboBox* list = printerList(setup)) {
            for (int i = 0; i < list->count(); ++i)
                entries << list->itemText(i);
        }
        for (QDialogButtonBox* buttons : setup.findChildren<QDialogButtonBox*>()) {
            if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok))
                acceptText = accept->text();
        }
        setup.reject();
    }));
    entries.sort();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("full"), QStringLiteral("margins")}));
    EXPECT_EQ(acceptText, QStringLiteral("OK"));
    EXPECT_FALSE(run->surface.printerChosen());
    fixture.app().surface = &fixture.surface;
}

TEST_F(QueueTest, TheQueueChosenInTheSetupIsPrintedOnForTheRestOfTheRun)
{
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "cancelled");
        DialogTestApp fixture;
        fixture.app().surface = &run->surface;
        ASSERT_TRUE(inPrinterSetup(fixture, [&](QPrintDialog& setup) {
            QComboBox* list = printerList(setup);
            ASSERT_NE(list, nullptr);
            list->setCurrentIndex(list->findText(QStringLiteral("full")));
            accept ? setup.accept() : setup.reject();
        }));
        EXPECT_EQ(run->surface.printerChosen(), accept);
        EXPECT_TRUE(windowsOf(fixture.app()).labelPos().isLoaded());
        // The default queue changing later does not move a chosen printout.
        ASSERT_TRUE(server->setDefault(MarginsQueue.queue));
        run->surface.setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
        run->surface.PrintText(QStringLiteral("Chosen"), true);
        run->surface.EndDoc();
        ASSERT_FALSE(server->jobs().empty());
        EXPECT_EQ(server->jobs().back().queue, QString::fromLatin1(accept ? "full" : "margins"));
        fixture.app().surface = &fixture.surface;
    }
}

// A cancel changes nothing, also after an earlier OK: the queue confirmed last stays, with
// its paper.
TEST_F(QueueTest, ACancelAfterAnAcceptedSetupKeepsTheQueueConfirmedLast)
{
    DialogTestApp fixture;
    fixture.app().surface = &run->surface;
    const auto pick = [&](const char* queue, bool accept) {
        return inPrinterSetup(fixture, [&](QPrintDialog& setup) {
            QComboBox* list = printerList(setup);
            ASSERT_NE(list, nullptr);
            list->setCurrentIndex(list->findText(QString::fromLatin1(queue)));
            accept ? setup.accept() : setup.reject();
        });
    };
    ASSERT_TRUE(pick(FullPageQueue.queue, true));
    ASSERT_TRUE(pick(MarginsQueue.queue, false));
    EXPECT_TRUE(run->surface.printerChosen());
    EXPECT_EQ(run->surface.queueName(), QString::fromLatin1(FullPageQueue.queue));
    printWordAt(run->surface, QStringLiteral("Kept"), 10, 10);
    run->surface.EndDoc();
    ASSERT_FALSE(server->jobs().empty());
    EXPECT_EQ(server->jobs().back().queue, QString::fromLatin1(FullPageQueue.queue));
    const PdfPage page = lastReceivedPage();
    const PdfWord* word = findWord(page, QStringLiteral("Kept"));
    ASSERT_NE(word, nullptr);
    EXPECT_NEAR(word->xMin, FullPageQueue.corner.x() + 10, PdfToleranceMm);
    fixture.app().surface = &fixture.surface;
}

TEST(PrinterSetupWithoutQueues, NeitherAcceptNorCancelChoosesAPrinter)
{
    reachNoPrintServer();
    for (const bool accept : {false, true}) {
        DialogTestApp fixture;
        QtPrintSurface surface(fixture.folder.path(), fixture.app().clock, [](const QString&, bool) {},
                               builtPrintQueues());
        fixture.app().surface = &surface;
        EXPECT_TRUE(inPrinterSetup(fixture, [&](QPrintDialog& setup) { accept ? setup.accept() : setup.reject(); }));
        EXPECT_FALSE(surface.printerChosen());
        EXPECT_TRUE(windowsOf(fixture.app()).labelPos().isLoaded());
        fixture.app().surface = &fixture.surface;
    }
}

}  // namespace
