#pragma once

#include "catalogue/SqliteCatalogue.h"

#include <QDate>
#include <QString>

// The program folder's setting of where its catalogue lives, one "key=value" a line in UTF-8:
// "server=postgresql://host/database" puts it on a PostgreSQL server; no such line keeps it
// in the folder's SQLite file.
inline const QString CatalogueSettingsName = QStringLiteral("Catalogue.conf");

// Where a run's catalogue lives.
struct CatalogueHome {
    QString server;      // a postgresql:// URI; empty for the SQLite file
    QString sqlitePath;  // the file, when there is no server
    QString problem;     // why the setting cannot be followed; the run then has no catalogue

    bool onServer() const { return !server.isEmpty(); }
};

// The home the setting of the folder names. A home given (the command line's --catalogue, a
// URI or an SQLite file's path) is taken instead of the setting.
CatalogueHome catalogueHomeOf(const QString& programFolder, const QString& given = {});
// The home a URI or an SQLite file's path names.
CatalogueHome catalogueHomeNamed(const QString& name);

// Opens the home's catalogue as a run uses it; one that cannot be had leaves the run without
// a catalogue and the one sentence that says why.
OpenedCatalogue openHome(const CatalogueHome& home, const QDate& today);
