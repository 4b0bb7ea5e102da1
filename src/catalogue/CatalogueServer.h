#pragma once

#include "catalogue/DiskCatalogue.h"

#include <QString>
#include <memory>
#include <optional>

// The catalogue on a PostgreSQL server lives in a module of its own: libpq and its many
// libraries (TLS, Kerberos, LDAP) load only for a run whose catalogue is on a server.
class CatalogueServer {
public:
    virtual ~CatalogueServer() = default;
    // Why the URI cannot name a catalogue's server; nothing when it can.
    virtual std::optional<QString> uriProblem(const QString& uri) = 0;
    // The server's catalogue, or null with the failure as the server or libpq said it.
    virtual std::unique_ptr<DiskCatalogue> open(const QString& uri, QString& failure) = 0;
};

inline constexpr char CatalogueServerModuleFile[] = "miltena-catalogue-server.so";
inline constexpr char CatalogueServerModuleEntry[] = "miltena_catalogue_server";
using MakeCatalogueServer = CatalogueServer* (*)();
