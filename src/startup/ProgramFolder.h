#pragma once

#include <QString>

// Where a run keeps its files (history, sheets, trace, Drives.map, the PDFs).
struct ProgramFolderPlaces {
    QString executableFolder;  // the folder of the program's own file
    QString dataHome;          // $XDG_DATA_HOME as set, possibly empty
    QString home;              // the user's home folder
};

struct ProgramFolder {
    QString path;
    QString failure;  // empty when the folder is ready
};

// The folder of the running program's own file, known before any application object.
QString executableFolder();

// The places of this run: the executable's folder and the user's data folders.
ProgramFolderPlaces programFolderPlaces(const QString& executableFolder);

// The folder a run would use, without making or seeding it.
QString programFolderPath(const ProgramFolderPlaces& places);

// The executable's folder when it is writable and holds a sheet file (a portable folder).
// Otherwise the user's own data folder, made at the first start and given each supplied
// file it lacks from <prefix>/share/miltena-print; a file already there is never replaced.
ProgramFolder prepareProgramFolder(const ProgramFolderPlaces& places);
