#include "print/PrintJob.h"

#include "LayoutFixture.h"
#include "catalogue/DiskCatalogue.h"

#include <gtest/gtest.h>

namespace {

PrintJob jobOf(LayoutRun& run, Printout printout, std::vector<PrintRecord>& kept, int lineCount = 30)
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
                    .record = [&kept](PrintRecord print) { kept.push_back(std::move(print)); }};
}

// Each printout goes out under the title's job name and is kept as its own kind with the
// cells, the sheet and the position, but only once the printer or file took it.
TEST(PrintJob, EachPrintoutIsNamedAndKeptAsItsKindOnlyWhenDelivered)
{
    const struct {
        Printout printout;
        bool delivers;
        const char* kind;
    } cases[] = {
        {Printout::Label, true, "label"},     {Printout::MoCase, true, "mo-case"},
        {Printout::CdCase, true, "cd-case"},  {Printout::Label, false, nullptr},
        {Printout::CdCase, false, nullptr},
    };
    for (const auto& c : cases) {
        LayoutRun run;
        run.cells.cells[0] = QStringLiteral("写真 (残 1MB 27.1.3)");
        run.cells.usage = QStringLiteral("1.2MB");
        run.surface.delivers = c.delivers;
        std::vector<PrintRecord> kept;
        EXPECT_EQ(runPrintJob(jobOf(run, c.printout, kept)), c.delivers);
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
