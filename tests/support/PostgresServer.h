#pragma once

#include <QString>
#include <QTemporaryDir>
#include <sys/types.h>

// A private PostgreSQL server for one test: initdb into a temporary folder (UTF-8), the
// server listening on a Unix socket in that folder only, no TCP, so no other server of the
// machine is reached or disturbed. PostgreSQL refuses to run as root: a test run as root
// runs it as an unprivileged user of the system (postgres, else nobody), the folder theirs.
// The user "miltena" logs in on the socket without a password; any other user needs one.
// Stopped by its own process id.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // Empty when the server runs; otherwise why it cannot run here.
    QString unavailable() const { return unavailable_; }

    // Makes an empty UTF-8 database; its URI, as a user writes it into Catalogue.conf.
    QString createDatabase(const QString& name);
    QString uri(const QString& database, const QString& user = QStringLiteral("miltena")) const;
    // Runs one statement as the server's superuser in the database; false when it failed.
    bool run(const QString& database, const QString& statement);

    // Stops the server (fast shutdown), and starts it again on the same folder.
    void stop();
    bool start();
    bool running() const { return pid_ > 0; }

private:
    bool initialise();
    bool waitUntilReady();
    QString logText() const;

    QTemporaryDir folder_;
    QString binaries_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    bool dropPrivileges_ = false;
    pid_t pid_ = -1;
    QString unavailable_;
};
