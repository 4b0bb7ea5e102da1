#include "sheets/SheetFile.h"

#include "files/FileSystem.h"
#include "sheets/SheetFolder.h"
#include "sheets/SheetKeys.h"
#include "sheets/SheetLine.h"
#include "sheets/UsedLabels.h"
#include "startup/App.h"
#include "startup/Trace.h"
#include "text/LineReader.h"
#include "text/LineWriter.h"

namespace {

const QString kDebugSwitchLine = QStringLiteral("DBG=ON");

}  // namespace

bool ReadMnt(App& app, const QString& name)
{
    // Only a file the folder lists is read, so a history line cannot name one elsewhere.
    const std::optional<QString> path = existingSheetFilePath(app, name);
    const auto file = path ? app.files.openForReading(*path) : nullptr;
    if (!file)
        return false;
    LineReader reader(*file);
    while (const auto line = reader.next()) {
        if (line->overlong) {
            // Its text was never kept, so it can set nothing; the trace still shows it.
            app.trace().DbgOut(QStringLiteral("Enter setPara Str1 = [(line too long)]"));
            continue;
        }
        setPara(app, line->text);
    }
    return true;
}

QStringList sheetFileLines(const App& app)
{
    QStringList lines;
    if (app.run.FlgDbg == 1)
        lines.append(kDebugSwitchLine);
    for (int index = 0; index < int(app.ParaKey.size()); ++index)
        lines.append(app.ParaKey[index] + u'=' + sheetFieldText(app.mntPara, index));
    return lines;
}

bool WriteMnt(App& app)
{
    if (app.run.FlgDbg == 1)
        app.trace().DbgOut(QStringLiteral("Buf1 = ") + kDebugSwitchLine);
    if (!app.files.replaceFile(sheetFilePath(app, app.run.MntName), cp932Lines(sheetFileLines(app))))
        return false;
    forgetMarksOfOtherGrid(app);
    return true;
}

// The used labels of a sheet saved with other columns or rows stood for other labels. Left
// unsaved, they are still dropped when the position dialog reads them against the new grid.
void forgetMarksOfOtherGrid(App& app)
{
    UsedLabels used = UsedLabels::load(app);
    if (used.regrid(app.run.MntName, gridOf(app.mntPara)))
        used.save(app);
}

bool App::readCurrentSheet()
{
    fillParaKey(*this);
    return ReadMnt(*this, run.MntName);
}
