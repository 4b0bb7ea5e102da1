#pragma once

#include "filelist/ScanView.h"
#include "print/ListCells.h"

#include <QString>
#include <array>

// The list cells and usage box of a run without a window: what the scan writes into them is
// what the layouts print, as they would from an untouched main window.
class ScannedList : public ScanView, public ListCells {
public:
    ScannedList(const QString& drive, bool rootOnly, bool plainFiles)
        : drive_(drive), rootOnly_(rootOnly), plainFiles_(plainFiles)
    {
    }

    QString cellText(int index) const override { return cells_.at(std::size_t(index)); }
    void setCellText(int index, const QString& text) override { cells_.at(std::size_t(index)) = text; }
    QString chosenDrive() override { return drive_; }
    bool listsRootOnly() override { return rootOnly_; }
    bool listsPlainFiles() override { return plainFiles_; }
    QString usageText() const override { return usage_; }
    void setUsageText(const QString& text) override { usage_ = text; }
    void focusTitle() override {}

private:
    QString drive_;
    bool rootOnly_;
    bool plainFiles_;
    QString usage_;
    std::array<QString, cells::Count> cells_;
};
