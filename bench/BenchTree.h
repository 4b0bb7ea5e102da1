#pragma once

#include <QString>
#include <QTemporaryDir>

// A generated disk in a temporary folder: root folders, each holding sub-folders and
// plain files in turn, entries in all.
class BenchTree {
public:
    BenchTree(int roots, int childrenPerRoot);

    QString diskPath() const { return dir_.filePath("disk"); }
    QString emptyPath() const { return dir_.filePath("empty"); }
    QString programPath() const { return dir_.filePath("program"); }
    int entries() const { return entries_; }

private:
    QTemporaryDir dir_;
    int entries_ = 0;
};
