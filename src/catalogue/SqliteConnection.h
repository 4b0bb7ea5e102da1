#pragma once

#include "catalogue/SqliteStatement.h"

#include <QString>
#include <QByteArrayView>

struct sqlite3;

// A connection to one SQLite file through the library's own C interface. A writer that finds
// the file locked waits up to the busy timeout before its statement fails.
class SqliteConnection {
public:
    // Opens the file, made when missing; throws SqliteError.
    SqliteConnection(const QString& path, int busyTimeoutMs);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    SqliteStatement prepare(QByteArrayView sql) const;
    // Runs one statement that takes no parameters and gives no rows worth reading.
    void execute(QByteArrayView sql) const;
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};
