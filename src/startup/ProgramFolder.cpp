/*
 * Chooses between the executable's folder and the user's data folder, then readies the chosen one.
 * programFolderPath only looks, so it can be asked without changing the disk; prepareProgramFolder
 * asks it too and then creates and seeds. A failure travels back as text beside the path.
 */
#include "startup/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kFolderName = QStringLiteral("miltena-print");

bool isPortableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isWritable())
        return false;
    // Compared by hand rather than through a name filter, which would compile a regular
    // expression (and load its library) before the window shows.
    QDirIterator files(folder, QDir::Files | QDir::Hidden);
    // One sheet file is enough, so the walk stops at the first.
    while (files.hasNext()) {
        if (files.next().endsWith(QStringLiteral(".mnt"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// A relative $XDG_DATA_HOME is ignored, as the base-directory convention asks.
QString userDataHome(const ProgramFolderPlaces& places)
{
    if (!places.dataHome.isEmpty() && QDir::isAbsolutePath(places.dataHome))
        return places.dataHome;
    return QDir(places.home).filePath(QStringLiteral(".local/share"));
}

QString suppliedFilesFolder(const QString& executableFolder)
{
    // cleanPath resolves the ".." as text: /usr/bin gives /usr/share/miltena-print.
    return QDir::cleanPath(executableFolder + QStringLiteral("/../share/") + kFolderName);
}

QString seedMissingFiles(const QString& supplied, const QString& folder)
{
    const QDir source(supplied);
    for (const QString& name : source.entryList(QDir::Files | QDir::Hidden)) {
        const QString target = QDir(folder).filePath(name);
        // exists() follows links and reports a dangling one as missing; the second test keeps such
        // a link from being filled in.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        if (!QFile::copy(source.filePath(name), target))
            return QStringLiteral("cannot copy %1 into the program folder %2").arg(name, folder);
        // The copy takes over the source's permissions, which may be read-only, while the user's
        // own files must stay writable.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    return {};
}

}  // namespace

QString executableFolder()
{
    // Following the link to the real file means a start through a symlink still finds the
    // program's true folder; section() then drops the file name.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

ProgramFolderPlaces programFolderPlaces(const QString& executableFolder)
{
    return {executableFolder, qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath()};
}

QString programFolderPath(const ProgramFolderPlaces& places)
{
    if (isPortableFolder(places.executableFolder))
        return places.executableFolder;
    return QDir(userDataHome(places)).filePath(kFolderName);
}

ProgramFolder prepareProgramFolder(const ProgramFolderPlaces& places)
{
    const QString path = programFolderPath(places);
    // A portable folder already exists and is used as it stands, neither created nor seeded.
    if (path == places.executableFolder)
        return {path, {}};
    if (!QDir().mkpath(path))
        return {path, QStringLiteral("cannot create the program folder %1").arg(path)};
    return {path, seedMissingFiles(suppliedFilesFolder(places.executableFolder), path)};
}
