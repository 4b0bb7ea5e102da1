#pragma once

#include "LayoutFixture.h"
#include "support/PdfWords.h"
#include "print/QtPrintSurface.h"
#include "startup/Clock.h"

#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

struct FixedClock : Clock {
    QDateTime time = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
    QDateTime now() const override { return time; }
};

// A Qt surface that saves its PDFs in a temporary program folder and keeps its messages.
struct PdfRun {
    QTemporaryDir folder;
    FixedClock clock;
    std::vector<std::pair<QString, bool>> messages;  // text, exclamation
    QtPrintSurface surface;
    FakeCells cells;

    explicit PdfRun(const QString& programFolder = QString())
        : surface(programFolder.isEmpty() ? folder.path() : programFolder, clock,
                  [this](const QString& text, bool exclamation) {
                      messages.emplace_back(text, exclamation);
                  })
    {
    }

    LayoutContext context(const MntPara& sheet = {}, int position = 0)
    {
        return LayoutContext{.surface = surface,
                             .cells = cells,
                             .PrnFont = QStringLiteral("ＭＳ Ｐゴシック"),
                             .PrnPos = position,
                             .mntPara = sheet,
                             .now = clock.time,
                             .showMessage = [](const QString&) {},
                             .closePaperDialog = [] {}};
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

// The PDF tests need the surface's fallback, which only a system without printers takes.
class PdfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            GTEST_SKIP() << "a printer is installed; documents would go to it";
    }
};
