#include "catalogue/SqliteConnection.h"

#include "catalogue/SqliteError.h"

#include <QFile>
#include <sqlite3.h>

SqliteConnection::SqliteConnection(const QString& path, int busyTimeoutMs)
{
    const int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        const QString text = QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(result));
        sqlite3_close_v2(db_);
        throw SqliteError(result, text);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close_v2(db_);
}

SqliteStatement SqliteConnection::prepare(QByteArrayView sql) const
{
    return SqliteStatement(db_, sql);
}

void SqliteConnection::execute(QByteArrayView sql) const
{
    prepare(sql).run();
}
