/*
 * Lays four printouts out as PDFs and has pdftoppm turn each into a PNG in the given folder.
 * drawPrintouts walks a table of layouts, and printToPdf runs each one over sample cells and a
 * fixed clock, on a surface of its own. The PDF's path comes back only through the surface's
 * message callback, so an empty path means that nothing was saved.
 */
#include "Pictures.h"

#include "print/CaseLayouts.h"
#include "print/LabelLayout.h"
#include "print/ListCells.h"
#include "print/QtPrintSurface.h"
#include "support/BuiltPrintQueues.h"
#include "print/TestPageLayout.h"
#include "support/FixedClock.h"
#include "support/TestLayoutContext.h"

#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <cstdio>

namespace {

// A list as a scan gives it: every fourth line a root folder, the others its sub-folders.
class SampleCells : public ListCells {
public:
    explicit SampleCells(int lines)
    {
        const QStringList folders{"写真", "書類", "音楽", "Projects", "Backup", "ダウンロード",
                                  "メール", "見積書", "請求書", "議事録"};
        cells_[0] = QStringLiteral("営業資料ディスク (残 1234MB 26.12.20)");
        for (int i = 1; i <= lines && i < int(cells_.size()); ++i)
            cells_[i] = i % 4 == 1 ? folders[(i / 4) % 10]
                                   : QStringLiteral("   %1年%2").arg(2000 + i / 4).arg(i % 4);
    }
    QString cellText(int index) const override { return cells_.at(index); }
    QString usageText() const override { return QStringLiteral("残 1234MB"); }

private:
    std::array<QString, 175> cells_;
};

struct Printout {
    const char* name;
    void (*layout)(const LayoutContext&);
    int lines;
    int orientation;
};

const MntPara kDefaultSheet{11, 18, 55, 86, 2, 0, 2, 5};

// The page "テスト印刷" prints for the default sheet on the PDF files.
void testPage(const LayoutContext& context)
{
    PrnTestPage(context.surface, context.mntPara, context.PrnFont, QStringLiteral("位置補正 テスト印刷  PDF=printable 0.0 0.0"));
}

// Lays the printout out on the surface's PDF fallback and gives the PDF's path.
QString printToPdf(const Printout& printout, const QString& pdfFolder)
{
    FixedClock clock;
    QString saved;
    QtPrintSurface surface(pdfFolder, clock, [&saved](const QString& text, bool exclamation) {
        // The path is all that follows the message's first line break. An exclamation leaves it
        // empty, which the caller counts as a failure.
        if (!exclamation)
            saved = text.section(QLatin1Char('\n'), 1);
    }, builtPrintQueues());
    surface.setOrientation(printout.orientation);
    const SampleCells cells(printout.lines);
    printout.layout(testLayoutContext(surface, cells, kDefaultSheet, 3, clock.now()));
    return saved;
}

}  // namespace

bool drawPrintouts(const QString& folder)
{
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        std::fprintf(stderr, "a printer is installed, so the printouts would go to it; "
                             "run with CUPS_SERVER=/nonexistent\n");
        return false;
    }
    const Printout printouts[] = {{"label", PrnLabel, 26, 1}, {"mo-case", PrnMoCase, 104, 2},
                                  {"cd-case", PrnCdCase, 150, 2}, {"test-page", testPage, 0, 1}};
    bool all = true;
    for (const Printout& printout : printouts) {
        // The folder and its PDF are deleted at the end of each pass, so the conversion has to
        // finish within it.
        QTemporaryDir pdfFolder;
        const QString pdf = printToPdf(printout, pdfFolder.path());
        const QString target = QDir(folder).filePath(QString::fromLatin1(printout.name));
        // pdftoppm adds ".png" to the target itself, and -singlefile keeps a page number out of
        // the name. A program that cannot start gives -2, so it also counts as not drawn.
        const bool drawn = !pdf.isEmpty()
                           && QProcess::execute(QStringLiteral("pdftoppm"),
                                                {"-png", "-r", "50", "-singlefile", pdf, target}) == 0;
        if (!drawn)
            std::fprintf(stderr, "cannot draw %s.png\n", printout.name);
        all = all && drawn;
    }
    return all;
}
