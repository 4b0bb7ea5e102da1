#include "filelist/DiskScan.h"

#include "drive/VolumeServices.h"
#include "drive/clsDrive.h"
#include "filelist/FailureMessages.h"
#include "filelist/ListEditing.h"
#include "filelist/TitleLine.h"
#include "filelist/UsageText.h"
#include "mainwin/Form1.h"
#include "mainwin/tk/Failure.h"
#include "mainwin/tk/Ui.h"
#include "startup/App.h"
#include "startup/Clock.h"
#include "text/Cp932.h"
#include "text/Rounding.h"

#include <QStringBuilder>
#include <limits>

namespace {

const QString SubEntryIndent = QStringLiteral("   ");
const QString TitleFileName = QStringLiteral("Title.txt");

// The list's counts are 16-bit, so the 32768th entry is an overflow, not a wrap-around.
void countOne(int16_t& count)
{
    if (count == std::numeric_limits<int16_t>::max())
        throw tk::Failure(tk::failure::Overflow);
    ++count;
}

// The total is held in 64 bits; only a value beyond that is an overflow.
int64_t wholeBytes(double bytes)
{
    const double rounded = roundHalfEven(bytes);
    constexpr double Limit = 0x1p63;
    if (!(rounded >= -Limit && rounded < Limit))
        throw tk::Failure(tk::failure::Overflow);
    return static_cast<int64_t>(rounded);
}

class DiskScan {
public:
    explicit DiskScan(App& app) : app_(app), form_(app.form1()) {}

    void run()
    {
        app_.ui.setMousePointer(tk::pointer::Hourglass);
        const QString root = form_.Drive1().Drive().left(2) + QLatin1Char('\\');
        app_.run.ScanRoot = root;
        readSpace(root);
        const DosPath rootFolder = rootPath(root);
        const QList<DirEntry> rootEntries = listRoot(rootFolder);
        fillLines(rootFolder, rootEntries);
        clearCellsAfterList();
        restoreSavedTitle(rootFolder);
        app_.ui.setMousePointer(tk::pointer::Normal);
        form_.Text1(0).SetFocus();
    }

private:
    static DosPath rootPath(const QString& root)
    {
        const std::optional<QChar> letter = driveLetterOfRoot(root);
        if (!letter)
            throw tk::Failure(tk::failure::DeviceUnavailable);
        return DosPath::root(*letter);
    }

    QDate today() const { return app_.clock.now().date(); }

    void readSpace(const QString& root)
    {
        // A context made without drive services has no device to scan.
        if (!app_.volumes)
            throw tk::Failure(tk::failure::DeviceUnavailable);
        clsDrive drive(*app_.volumes);
        drive.setDrive(root);
        app_.run.DiskAll = wholeBytes(drive.AllSpace());
        const double freeBytes = drive.FreeSpace();
        form_.Text2().setText(usageText(app_.run.DiskAll, freeBytes));
        form_.Text1(0).setText(titleLine(QString(), form_.Text2().Text(), today()));
    }

    // Folders always, plain files when asked for.
    QList<DirEntry> keptEntries(const DosPath& folder) const
    {
        QList<DirEntry> entries = app_.volumes->listFolder(folder);
        const bool plainFiles = form_.Check2().Value() == 1;
        entries.removeIf(
            [plainFiles](const DirEntry& entry) { return !entry.isFolder() && !plainFiles; });
        return entries;
    }

    // The root is listed whole before any sub-folder is opened.
    QList<DirEntry> listRoot(const DosPath& root)
    {
        const QList<DirEntry> entries = keptEntries(root);
        ListModel& list = app_.list;
        list.TopList.clear();
        list.TopCount = 0;
        for (const DirEntry& entry : entries) {
            countOne(list.TopCount);
            list.TopList.append(entry.name);
        }
        return entries;
    }

    void fillLines(const DosPath& root, const QList<DirEntry>& rootEntries)
    {
        app_.list.LineList.clear();
        app_.list.LineCount = 0;
        const bool rootOnly = form_.Check1().Value() == 1;
        for (const DirEntry& entry : rootEntries) {
            appendLine(entry.name);
            // A plain file lists nothing, so only folders are opened.
            if (rootOnly || !entry.isFolder())
                continue;
            // The indented line is made in one allocation of its final size.
            for (const DirEntry& subEntry : keptEntries(root.child(entry.name)))
                appendLine(QStringView(SubEntryIndent) % subEntry.name);
        }
    }

    void appendLine(const QString& text)
    {
        ListModel& list = app_.list;
        countOne(list.LineCount);
        list.LineList.append(text);
        if (list.LineCount <= cells::Last)
            showInCell(list.LineCount, text);
    }

    void showInCell(int index, const QString& text)
    {
        tk::TextBox& cell = form_.Text1(index);
        cell.setText(text);
        cell.Refresh();
    }

    void clearCellsAfterList()
    {
        for (int index = app_.list.LineCount + 1; index <= cells::Last; ++index)
            showInCell(index, QString());
    }

    void restoreSavedTitle(const DosPath& root)
    {
        const DosPath titleFile = root.child(TitleFileName);
        if (!app_.volumes->isPlainFile(titleFile))
            return;
        const std::optional<QByteArray> firstLine = app_.volumes->readFirstLine(titleFile);
        if (!firstLine)
            throw tk::Failure(tk::failure::PastEndOfFile);
        if (const std::optional<QString> title = savedTitle(decodeCp932(*firstLine)))
            form_.Text1(0).setText(titleLine(*title, form_.Text2().Text(), today()));
    }

    App& app_;
    Form1& form_;
};

void reportScanFailure(App& app, int number)
{
    app.ui.Beep();
    app.ui.MsgBox(errorMessage(number), tk::mb::OKOnly | tk::mb::Exclamation);
    app.ui.setMousePointer(tk::pointer::Normal);
}

}  // namespace

void ScanDisk(App& app)
{
    try {
        DiskScan(app).run();
    } catch (const tk::Failure& failure) {
        reportScanFailure(app, failure.number);
    }
}
