#include "catalogue/SqliteCatalogue.h"
#include "catalogue/SqliteConnection.h"
#include "support/ChildJob.h"
#include "support/ProcessRun.h"
#include "support/TempProgramFolder.h"

#include <QCoreApplication>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

constexpr int LinesEach = 3000;
const QString WriterJob = QStringLiteral("catalogue-writer");

// Label and serial both carry n, so each disk is a new volume and adds an entry; a repeated
// identity would replace one.
DiskRecord diskNumber(int n)
{
    DiskRecord disk;
    disk.identity = {QStringLiteral("DISK%1").arg(n), n, QStringLiteral("FAT32"), 1'000'000, QStringLiteral("F")};
    disk.title = QStringLiteral("ディスク %1").arg(n);
    disk.scanned = QDateTime(QDate(2026, 12, 20), QTime(10, 0));
    for (int line = 0; line < LinesEach; ++line)
        disk.lines.append(line % 30 == 0 ? 0 : 1, QStringLiteral("フォルダ%1_%2").arg(n).arg(line));
    return disk;
}

// Writes disks one after another until it is killed, saying each one written.
const ChildJob kWriter(WriterJob, [](const QStringList& arguments) {
    SqliteCatalogue catalogue(arguments.value(0));
    for (int n = 1;; ++n) {
        catalogue.recordScan(diskNumber(n));
        std::printf("%d\n", n);
        // Output to a pipe is buffered in blocks; without the flush the numbers would sit in the
        // child and die with it.
        std::fflush(stdout);
    }
    return true;
});

// The number of the last disk the writer said it had written, 0 before the first.
int lastWritten(const QByteArray& said)
{
    const QList<QByteArray> lines = said.split('\n');
    // What follows the last line's end is a line still being written.
    return lines.size() < 2 ? 0 : lines[lines.size() - 2].trimmed().toInt();
}

// A program killed while it writes loses that write only: every disk it had written is
// there whole, the one it was writing is there whole or not at all, and the file is sound.
TEST(CatalogueKilled, AKillDuringAWriteLosesThatWriteOnly)
{
    TempProgramFolder folder;
    const QString path = folder.filePath(CatalogueFileName);
    { SqliteCatalogue create(path); }
    StartedProcess writer({.program = QCoreApplication::applicationFilePath(),
                           .arguments = {QStringLiteral("--child-job"), WriterJob, path}});
    ASSERT_TRUE(writer.started());
    writer.waitUntil([&] { return lastWritten(writer.out()) >= 4; });
    int written = lastWritten(writer.out());
    ASSERT_GE(written, 4);
    written = std::max(written, lastWritten(writer.kill().out));

    SqliteCatalogue catalogue(path);
    const QList<DiskSummary> disks = catalogue.disks();
    EXPECT_GE(disks.size(), written);
    EXPECT_LE(disks.size(), written + 1);
    for (const DiskSummary& disk : disks) {
        EXPECT_EQ(disk.lineCount, LinesEach);
        EXPECT_EQ(catalogue.disk(disk.id)->lines.size(), LinesEach);
    }
    EXPECT_EQ(catalogue.search(QStringLiteral("フォルダ1_2999"), 10).size(), 1);
    SqliteStatement check = SqliteConnection(path, 0).prepare("PRAGMA integrity_check");
    ASSERT_TRUE(check.next());
    EXPECT_EQ(check.text(0), QStringLiteral("ok"));
}

}  // namespace
