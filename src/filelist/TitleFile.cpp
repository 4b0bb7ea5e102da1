#include "filelist/TitleFile.h"

#include "drive/VolumeServices.h"
#include "filelist/FailureMessages.h"
#include "filelist/ScanView.h"
#include "base/Failure.h"
#include "base/Platform.h"
#include "filelist/TitleLine.h"
#include "startup/App.h"
#include "text/LineWriter.h"

#include <functional>

namespace {

constexpr int DriveLetterCount = 26;

QList<QChar> removableDrives(VolumeCalls& volumes)
{
    QList<QChar> letters;
    uint32_t mask = volumes.getLogicalDrives();
    for (int offset = 0; offset < DriveLetterCount; ++offset, mask /= 2) {
        const QChar letter(u'A' + offset);
        if ((mask & 1u) != 0
            && volumes.getDriveType(QString(letter) + QLatin1Char(':')) == driveType::Removable)
            letters.append(letter);
    }
    return letters;
}

// Reports a failure; true when the user asks to run the failed step again.
bool retryAfter(App& app, int number)
{
    app.ui.Beep();
    // Only a missing medium offers a retry; other failures are shown once and end the step.
    if (isMediaNotReady(number))
        return app.ui.MsgBox(errorMessage(number), mb::RetryCancel, QString()) == mb::Retry;
    const QString text = number == failure::PermissionDenied ? cannotWriteMessage(number)
                                                                 : errorMessage(number);
    app.ui.MsgBox(text, mb::OKOnly | mb::Exclamation);
    app.ui.setMousePointer(pointer::Normal);
    return false;
}

// Runs a step until it succeeds or the user gives up; false when the writer should end.
bool runStep(App& app, const std::function<void()>& step)
{
    for (;;) {
        try {
            step();
            return true;
        } catch (const Failure& failure) {
            if (!retryAfter(app, failure.number))
                return false;
        }
    }
}

}  // namespace

void WriteTitle(App& app, const ScanView& view)
{
    const QString& root = app.run.ScanRoot;
    if (root.isEmpty() || app.listWithoutDisk)
        return;
    const QChar scanned = root[0].toUpper();
    DiskAccess& disk = *app.volumes;
    for (const QChar letter : removableDrives(*app.volumes)) {
        if (letter != scanned)
            continue;
        const DosPath titleFile = DosPath::root(letter).child(TitleFileName);
        if (!runStep(app, [&] {
                disk.replaceFile(titleFile, cp932Line(view.cellText(0)));
            }))
            return;
    }
}
