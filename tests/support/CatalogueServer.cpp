#include "support/CatalogueServer.h"

void CatalogueServerTest::SetUp()
{
    if (!server.unavailable().isEmpty())
        GTEST_SKIP() << server.unavailable().toStdString();
    uri = server.createDatabase(QStringLiteral("archive"));
    ASSERT_FALSE(uri.isEmpty());
}

DiskRecord scannedDisk(const QString& label, int lines)
{
    DiskRecord disk;
    disk.identity = {label, 7, QStringLiteral("ext4"), 1'000'000, QStringLiteral("F")};
    disk.title = label;
    disk.scanned = QDateTime(QDate(2027, 1, 3), QTime(10, 0));
    disk.drive = QStringLiteral("F:");
    disk.scanRoot = QStringLiteral("F:\\");
    for (int n = 0; n < lines; ++n)
        disk.lines.append(n % 10 == 0 ? 0 : 1, QStringLiteral("%1 の写真 %2").arg(label).arg(n));
    return disk;
}
