#pragma once

#include "LayoutFixture.h"
#include "support/PdfWords.h"
#include "print/QtPrintSurface.h"
#include "support/BuiltPrintQueues.h"
#include "support/PrintServer.h"
#include "support/FixedClock.h"
#include "support/TestLayoutContext.h"

#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

// A Qt surface that saves its PDFs in a temporary program folder and keeps its messages.
struct PdfRun {
    QTemporaryDir folder;
    FixedClock clock;
    std::vector<std::pair<QString, bool>> messages;  // text, exclamation
    // Runs as a message is shown, while it would wait for OK.
    std::function<void()> onMessage;
    QtPrintSurface surface;
    FakeCells cells;

    explicit PdfRun(const QString& programFolder = QString(), PrintQueueLoader printQueues = builtPrintQueues(),
                    QtPrintSurface::PrintQueuePreload preload = {})
        : surface(programFolder.isEmpty() ? folder.path() : programFolder, clock,
                  [this](const QString& text, bool exclamation) {
                      if (onMessage)
                          onMessage();
                      messages.emplace_back(text, exclamation);
                  },
                  std::move(printQueues), std::move(preload))
    {
    }

    LayoutContext context(const MntPara& sheet = {}, int position = 0)
    {
        return testLayoutContext(surface, cells, sheet, position, clock.time);
    }
    // The path the last "saved" message names.
    QString savedPath() const
    {
        if (messages.empty())
            return {};
        return messages.back().first.section(QLatin1Char('\n'), 1);
    }
    QStringList folderEntries() const
    {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    }
};

// An A4 page, upright or on its side.
inline void expectA4(const PdfPage& page, bool portrait)
{
    EXPECT_NEAR(page.widthMm, portrait ? 210 : 297, 0.5);
    EXPECT_NEAR(page.heightMm, portrait ? 297 : 210, 0.5);
}

// The PDF tests need the surface's fallback, which only a system without printers takes:
// they reach a print server that is not there, whatever this machine has installed.
class PdfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reachNoPrintServer();
        ASSERT_TRUE(QPrinterInfo::availablePrinters().isEmpty());
    }
};
