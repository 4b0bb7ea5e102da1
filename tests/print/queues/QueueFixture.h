#pragma once

#include "print/PdfFixture.h"
#include "support/PrintServer.h"

#include <QPointF>
#include <gtest/gtest.h>
#include <memory>

// The two kinds of queue the print queues' tests use: a driver that prints the whole A4 page and
// one that reports margins of 6.35 mm at the sides and 12.7 mm at top and bottom.
struct QueueKind {
    const char* queue;
    const char* ppd;
    QPointF corner;       // printable corner of an upright page, mm
    QPointF cornerTurned; // the same on a landscape page
};
inline const QueueKind FullPageQueue{"full", "FullPage", {0, 0}, {0, 0}};
inline const QueueKind MarginsQueue{"margins", "Margins", {6.35, 12.7}, {12.7, 6.35}};

// A private print server with both queues, "margins" the default, and a Qt surface in a
// temporary program folder that prints on them.
class QueueTest : public ::testing::Test {
protected:
    std::unique_ptr<PrintServer> server;
    std::unique_ptr<PdfRun> run;

    void SetUp() override
    {
        server = std::make_unique<PrintServer>();
        if (!server->unavailable().isEmpty())
            GTEST_SKIP() << server->unavailable().toStdString();
        for (const QueueKind& kind : {FullPageQueue, MarginsQueue})
            ASSERT_TRUE(server->addQueue(kind.queue, kind.ppd)) << server->lastError.toStdString();
        ASSERT_TRUE(server->setDefault(MarginsQueue.queue)) << server->lastError.toStdString();
        run = std::make_unique<PdfRun>();
    }
    void TearDown() override
    {
        run.reset();
        server.reset();
    }

    // Chooses the queue as the printer setup would.
    void choose(const char* queue)
    {
        run->surface.printer().setPrinterName(QString::fromLatin1(queue));
        run->surface.setPrinterChosen(true);
    }
    // The one page of the last document the print server received.
    PdfPage lastReceivedPage() const
    {
        const QStringList documents = server->receivedDocuments();
        if (documents.isEmpty())
            throw std::runtime_error("the print server received no document");
        const std::vector<PdfPage> pages = readPdfWords(documents.last());
        if (pages.size() != 1)
            throw std::runtime_error("expected one page");
        return pages[0];
    }
};
