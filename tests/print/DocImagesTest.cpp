/*
 * Prints the label and the two case inserts with a sample list into PDF files and turns them into
 * PNG pictures. For each printout the test fills the cells, sets the orientation, runs the layout
 * and hands the saved file to renderPng, which writes into the source tree and needs the pdftoppm
 * program.
 */
#include "PdfFixture.h"
#include "print/CaseLayouts.h"
#include "print/LabelLayout.h"

#include <QProcess>

namespace {

// Set MILTENA_DOC_IMAGES=1 to redraw the pictures of the three printouts in docs/.
class DocImages : public PdfTest {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp at once, so neither the base class's preparation nor the
        // test body runs.
        if (qEnvironmentVariableIsEmpty("MILTENA_DOC_IMAGES"))
            GTEST_SKIP() << "MILTENA_DOC_IMAGES is not set";
        PdfTest::SetUp();
    }
};

void fillSampleList(FakeCells& cells, int lines)
{
    const QStringList folders{"写真", "書類", "音楽", "Projects", "Backup", "ダウンロード",
                              "メール", "見積書", "請求書", "議事録"};
    cells.cells[0] = QStringLiteral("営業資料ディスク (残 1234MB 26.12.20)");
    // Cell 5 becomes the second folder and cell 6 "   2001年2". From cell 41 on the ten folder
    // names repeat.
    for (int i = 1; i < 175; ++i) {
        // Every fourth line is a root folder, the others its sub-folders, as a scan lists them.
        const QString line = i % 4 == 1 ? folders[(i / 4) % 10]
                                        : QStringLiteral("   %1年%2").arg(2000 + i / 4).arg(i % 4);
        cells.cells[i] = i <= lines ? line : QString();
    }
    cells.usage = QStringLiteral("残 1234MB");
}

void renderPng(const QString& pdf, const QString& name)
{
    const QString target = QStringLiteral(MILTENA_SOURCE_DIR "/docs/") + name;
    QDir().mkpath(QFileInfo(target).absolutePath());
    // With -singlefile, pdftoppm adds only ".png" to the target, so the name is passed without an
    // ending. A program that cannot be started gives a negative status and fails the assertion
    // below.
    const int status = QProcess::execute(QStringLiteral("pdftoppm"),
        {"-png", "-r", "50", "-singlefile", pdf, target});
    ASSERT_EQ(status, 0) << name.toStdString();
}

TEST_F(DocImages, DrawsTheThreePrintouts)
{
    struct Printout {
        QString name;
        void (*layout)(const LayoutContext&);
        int lines;
        int orientation;
    };
    const Printout printouts[] = {{"label", PrnLabel, 26, 1}, {"mo-case", PrnMoCase, 104, 2},
                                  {"cd-case", PrnCdCase, 150, 2}};
    for (const Printout& p : printouts) {
        PdfRun run;
        fillSampleList(run.cells, p.lines);
        run.surface.setOrientation(p.orientation);
        const MntPara defaultSheet{11, 18, 55, 86, 2, 0, 2, 5};
        p.layout(run.context(defaultSheet, 3));
        renderPng(run.savedPath(), p.name);
    }
}

}  // namespace
