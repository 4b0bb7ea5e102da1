#include "LabelProgram.h"

#include "mainwin/Form1.h"
#include "mainwin/tk/TextBox.h"
#include "print/QtPrintSurface.h"
#include "support/BuiltPrintQueues.h"
#include "support/PdfWords.h"
#include "support/PrintServer.h"
#include "support/ProgramRun.h"

#include <QFileInfo>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Both programs print through the same layouts and surface, so their PDFs agree to the
// rounding of the PDF's own numbers.
constexpr double SameMm = 0.01;

struct Printout {
    std::vector<PdfPage> pages;

    QStringList words() const
    {
        QStringList texts;
        for (const PdfPage& page : pages) {
            for (const PdfWord& word : page.words)
                texts << word.text;
        }
        return texts;
    }
};

// The window program: F: is the disk, F9, a click on the square of the position.
Printout fromTheWindow(const QString& disk, int position)
{
    ProgramRun run;
    run.clock.time = QDateTime::currentDateTime();
    run.pinRemovableDisk(disk);
    QtPrintSurface pdf(run.folder.path(), run.clock, [&run](const QString& text, bool exclamation) {
        run.app().ui.MsgBox(text, exclamation ? mb::Exclamation : mb::OKOnly);
    }, builtPrintQueues());
    run.surface = &pdf;
    if (!run.start())
        throw std::runtime_error("the window program did not start");
    run.pickDrive("f:");
    ProgramRun::press(Qt::Key_F9);
    run.clickSquare(position);
    const QStringList messages = run.messageTexts();
    if (messages.size() != 1 || !messages[0].startsWith(QStringLiteral("PDF ファイルに保存しました。")))
        throw std::runtime_error("the window saved no PDF: " + messages.join('|').toStdString());
    return {readPdfWords(messages[0].section('\n', 1))};
}

Printout fromTheCommandLine(const LabelProgram& label, const QString& disk, int position,
                            const QString& pdf)
{
    const LabelRun run = label.run({"label", "--folder", disk, "--position", QString::number(position), "-o", pdf});
    if (run.exitCode != 0)
        throw std::runtime_error("miltena-label failed: " + run.errText().toStdString());
    return {readPdfWords(pdf)};
}

TEST(WindowAndCommandLine, PrintTheSameLabelWordForWordAndPositionForPosition)
{
    // With no print server to answer, the window saves its label as a PDF.
    reachNoPrintServer();
    ASSERT_TRUE(QPrinterInfo::availablePrinters().isEmpty());
    // The free space is part of the title line: a disk in shared memory, which builds and
    // other tests leave alone, keeps it the same between the two programs' scans.
    const bool sharedMemory = QFileInfo(QStringLiteral("/dev/shm")).isWritable();
    QTemporaryDir disk(sharedMemory ? QStringLiteral("/dev/shm/miltena-disk-XXXXXX") : QString());
    ASSERT_TRUE(disk.isValid());
    for (const char* folder : {"DATA/OLD", "DATA/2025", "WORK/offers", "写真/旅行", "music"})
        QDir(disk.path()).mkpath(QString::fromUtf8(folder));
    LabelProgram label;

    // Should another program write there meanwhile, a pair whose words differ is printed again.
    Printout window;
    Printout command;
    for (int attempt = 0; attempt < 5; ++attempt) {
        window = fromTheWindow(disk.path(), 3);
        command = fromTheCommandLine(label, disk.path(), 3, label.folder.filePath("cli.pdf"));
        if (window.words() == command.words())
            break;
    }
    ASSERT_EQ(window.pages.size(), 1u);
    ASSERT_EQ(command.pages.size(), 1u);
    const PdfPage& expected = window.pages[0];
    const PdfPage& actual = command.pages[0];
    EXPECT_NEAR(actual.widthMm, expected.widthMm, SameMm);
    EXPECT_NEAR(actual.heightMm, expected.heightMm, SameMm);
    ASSERT_FALSE(expected.words.empty());
    ASSERT_EQ(actual.words.size(), expected.words.size());
    for (std::size_t i = 0; i < expected.words.size(); ++i) {
        const PdfWord& want = expected.words[i];
        const PdfWord& got = actual.words[i];
        EXPECT_EQ(got.text, want.text) << i;
        EXPECT_NEAR(got.xMin, want.xMin, SameMm) << want.text.toStdString();
        EXPECT_NEAR(got.yMin, want.yMin, SameMm) << want.text.toStdString();
        EXPECT_NEAR(got.xMax, want.xMax, SameMm) << want.text.toStdString();
        EXPECT_NEAR(got.yMax, want.yMax, SameMm) << want.text.toStdString();
    }
}

}  // namespace
