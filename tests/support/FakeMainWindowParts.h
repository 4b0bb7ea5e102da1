#pragma once

#include "drive/DriveListSource.h"
#include "filelist/DiskCommands.h"

#include <QString>
#include <QStringList>
#include <functional>

// A main window's scan and title writer that only count their calls; a test may add what a
// title write sees.
struct CountingDiskCommands final : DiskCommands {
    void scan(ScanView&) override { ++scans; }
    void writeTitle(const ScanView&) override
    {
        ++titleWrites;
        if (onTitleWrite)
            onTitleWrite();
    }

    int scans = 0;
    int titleWrites = 0;
    std::function<void()> onTitleWrite;
};

// A drive list of fixed entries.
struct FixedDriveList final : DriveListSource {
    FixedDriveList(QStringList shown, QString own) : shown_(std::move(shown)), own_(std::move(own)) {}
    QStringList entries() override { return shown_; }
    QString ownDrive() override { return own_; }

private:
    QStringList shown_;
    QString own_;
};
