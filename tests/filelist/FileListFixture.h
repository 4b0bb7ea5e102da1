#pragma once

#include "ScanTestWindow.h"
#include "mainwin/tk/Ui.h"
#include "support/FakeVolumeServices.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempProgramFolder.h"
#include "startup/App.h"
#include "startup/Clock.h"
#include "text/RealFileSystem.h"

#include <QDate>
#include <memory>
#include <ostream>

// A scan over the fake volume services on 11 April 2000: drive C: fixed, F: removable
// and chosen in the drive list, message boxes scripted.
class FileListFixture {
public:
    explicit FileListFixture(VolumeServices* services = nullptr);

    void setSpace(uint64_t totalBytes, uint64_t freeBytes);
    // Root DATA (OLD, a.txt), WORK, readme.txt.
    void addDataWorkRoot();
    void setTitleFile(const QByteArray& content);

    void scan();
    void writeTitle();
    void setChecks(int rootOnly, int plainFiles);

    QString cell(int index) { return controls().Text1[index].Text(); }
    // Cells 1 to count.
    QStringList cells(int count);
    FileListControls controls() { return window.controls(); }
    QStringList promptTexts() const;
    // The window's focus, whether or not the offscreen window is active.
    bool cellZeroHasFocus();

    static DosPath onF(const QStringList& names = {});

    FakeVolumeServices fake;
    std::shared_ptr<ScriptedMessageBoxes::Script> boxes =
        std::make_shared<ScriptedMessageBoxes::Script>();
    tk::Ui ui{std::make_unique<ScriptedMessageBoxes>(boxes)};

private:
    class FixedClock : public Clock {
    public:
        QDateTime now() const override { return QDateTime(QDate(2000, 4, 11), QTime(9, 30)); }
    };

    TempProgramFolder folder_;
    RealFileSystem files_;
    FixedClock clock_;

public:
    App app;
    ScanTestWindow window;
};

// Readable test output for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
