/*
 * Writes a numbered two-level tree to disk for a scan to read, beside an empty folder and a
 * program folder whose Drives.map pins the tree as removable drive F.
 */
#include "BenchTree.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

BenchTree::BenchTree(int roots, int childrenPerRoot)
{
    QDir top(dir_.path());
    if (!top.mkpath("disk") || !top.mkpath("empty") || !top.mkpath("program"))
        throw std::runtime_error("cannot make the benchmark tree");
    QDir disk(diskPath());
    for (int root = 0; root < roots; ++root) {
        const QString rootName = QStringLiteral("DIR%1").arg(root, 4, 10, QLatin1Char('0'));
        disk.mkdir(rootName);
        for (int child = 0; child < childrenPerRoot; ++child) {
            const QString path =
                rootName + QStringLiteral("/item%1").arg(child, 4, 10, QLatin1Char('0'));
            // Even children are folders and odd ones empty files: 299 children make 150 folders
            // and 149 files.
            if (child % 2 == 0) {
                disk.mkdir(path);
            } else {
                QFile file(disk.filePath(path + ".txt"));
                if (!file.open(QIODevice::WriteOnly))
                    throw std::runtime_error("cannot write a benchmark file");
            }
        }
    }
    // A root counts itself too: 100 roots of 299 children give 100 * 300 = 30,000 entries.
    entries_ = roots * (1 + childrenPerRoot);
    QFile map(top.filePath("program/Drives.map"));
    if (!map.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write Drives.map");
    map.write(("F=removable " + diskPath() + "\n").toUtf8());
}
