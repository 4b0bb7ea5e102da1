#include "sheets/SheetFolder.h"

#include "files/FileSystem.h"
#include "startup/App.h"
#include "startup/Trace.h"
#include "text/NumberText.h"

#include <QFile>
#include <QStringList>
#include <climits>
#include <unistd.h>

namespace {

QString suffix()
{
    return QString::fromUtf16(kSheetFileSuffix);
}

// The existing file name of the sheet in the folder, or nothing.
std::optional<QString> existingSheetFileName(App& app, const QString& sheetName)
{
    const QString wanted = sheetName + suffix();
    const QStringList names = app.files.plainFileNames(app.programFolder);
    if (names.contains(wanted))
        return wanted;
    // Without an exact match the first name in listing order wins: "b" finds B.MNT.
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    return std::nullopt;
}

}  // namespace

bool sheetFileNameFits(App& app, const QString& sheetName)
{
    const long most = pathconf(QFile::encodeName(app.programFolder).constData(), _PC_NAME_MAX);
    return QFile::encodeName(sheetName + suffix()).size() <= (most > 0 ? most : NAME_MAX);
}

QString sheetFilePath(App& app, const QString& sheetName)
{
    return app.programFile(existingSheetFileName(app, sheetName).value_or(sheetName + suffix()));
}

std::optional<QString> existingSheetFilePath(App& app, const QString& sheetName)
{
    const std::optional<QString> name = existingSheetFileName(app, sheetName);
    if (!name)
        return std::nullopt;
    return app.programFile(*name);
}

bool sheetFileExists(App& app, const QString& sheetName)
{
    return existingSheetFileName(app, sheetName).has_value();
}

void ListMnt(App& app)
{
    app.sheets.FNameMnt.clear();
    app.sheets.CntMnt = 0;
    for (const QString& name : app.files.plainFileNames(app.programFolder)) {
        if (!name.endsWith(suffix(), Qt::CaseInsensitive))
            continue;
        // Cuts by length, so the suffix goes in any case: "A4.MNT" becomes "A4".
        const QString sheetName = name.chopped(suffix().size());
        app.sheets.FNameMnt.append(sheetName);
        ++app.sheets.CntMnt;
        // CntMnt is already raised, so the traced index counts from 0.
        app.trace().DbgOut(QStringLiteral("FNameMnt(") + countText(app.sheets.CntMnt - 1)
                           + QStringLiteral(") = ") + sheetName);
    }
}
