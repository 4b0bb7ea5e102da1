#include "print/PrintJob.h"

#include "LayoutFixture.h"
#include "catalogue/DiskCatalogue.h"

#include <gtest/gtest.h>

namespace {

PrintJob jobOf(LayoutRun& run, Printout printout, std::vector<PrintRecord>& kept, int lineCount = 30,
               QList<int>* marked = nullptr)
{
    return PrintJob{.printout = printout,
                    .list = run.cells,
                    .lineCount = lineCount,
                    .sheet = run.sheet,
                    .sheetName = QStringLiteral("Q7-40916"),
                    .position = 3,
                    .columns = 2,
                    .font = run.font,
                    .diskAll = 0,
                    .target = run.surface,
                    .now = run.now,
                    .showMessage = [&run](const QString& text) { run.messages << text; },
                    .record = [&kept](PrintRecord print) { kept.push_back(std::move(print)); },
                    .markUsed = [marked](const QList<int>& positions) {
                        if (marked)
                            *marked += positions;
                    }};
}

// Each printout goes out under the title's job name and is kept as its own kind with the
// cells, the sheet and the position, but only once the printer or file took it; only a
// delivered label marks its position used.
TEST(PrintJob, EachPrintoutIsNamedAndKeptAsItsKindOnlyWhenDelivered)
{
    const struct {
        Printout printout;
        bool delivers;
        const char* kind;
        QList<int> marked;
    } cases[] = {
        {Printout::Label, true, "label", {3}},     {Printout::MoCase, true, "mo-case", {}},
        {Printout::CdCase, true, "cd-case", {}},   {Printout::Label, false, nullptr, {}},
        {Printout::CdCase, false, nullptr, {}},
    };
    for (const auto& c : cases) {
        LayoutRun run;
        run.cells.cells[0] = QStringLiteral("写真 (残 1MB 27.1.3)");
        run.cells.usage = QStringLiteral("1.2MB");
        run.surface.delivers = c.delivers;
        std::vector<PrintRecord> kept;
        QList<int> marked;
        EXPECT_EQ(runPrintJob(jobOf(run, c.printout, kept, 30, &marked)), c.delivers);
        EXPECT_EQ(marked, c.marked);
        const auto opened = run.surface.ofKind(SurfaceCall::Kind::OpenDoc);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].text, QStringLiteral("ミルテナプリント - 写真"));
        ASSERT_EQ(kept.size(), c.delivers ? 1u : 0u);
        if (!c.delivers)
            continue;
        EXPECT_EQ(kept[0].kind, QString::fromLatin1(c.kind));
        EXPECT_EQ(kept[0].sheet, QStringLiteral("Q7-40916"));
        EXPECT_EQ(kept[0].position, 3);
        EXPECT_EQ(kept[0].usage, QStringLiteral("1.2MB"));
        ASSERT_EQ(kept[0].cells.size(), 175);
        EXPECT_EQ(kept[0].cells[174], QStringLiteral("c174"));
    }
}

// The position counts across the position dialog's grid; the mark counts across the sheet's
// own columns, where the same label has another number when the two differ.
TEST(PrintJob, TheMarkCountsTheLabelAcrossTheSheetsColumns)
{
    LayoutRun run;
    run.sheet.NumCol = 2;
    std::vector<PrintRecord> kept;
    QList<int> marked;
    PrintJob job = jobOf(run, Printout::Label, kept, 30, &marked);
    job.columns = 3;
    runPrintJob(job);
    EXPECT_EQ(marked, QList<int>{2}) << "position 3 of three across is the second row's first label";
}

// A CD insert of more than 140 lines prints across the page; the label and the MO insert
// keep the orientation their layouts choose.
TEST(PrintJob, ALongCdInsertIsTurnedAcrossThePage)
{
    for (const int lines : {0, 140, 141, 174}) {
        LayoutRun run;
        std::vector<PrintRecord> kept;
        runPrintJob(jobOf(run, Printout::CdCase, kept, lines));
        const auto opened = run.surface.ofKind(SurfaceCall::Kind::OpenDoc);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].orientation, lines > 140 ? 2 : 1) << lines;
    }
}

}  // namespace
