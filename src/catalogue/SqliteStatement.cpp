#include "catalogue/SqliteStatement.h"

#include "catalogue/SqliteError.h"

#include <sqlite3.h>
#include <utility>

bool SqliteError::damaged() const
{
    const int primary = code_ & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

SqliteStatement::SqliteStatement(sqlite3* db, QByteArrayView sql) : db_(db)
{
    const int result = sqlite3_prepare_v2(db_, sql.data(), int(sql.size()), &statement_, nullptr);
    if (result != SQLITE_OK)
        fail(result);
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), statement_(std::exchange(other.statement_, nullptr))
{
}

void SqliteStatement::fail(int result) const
{
    // The connection's message names the table or the constraint, so it is taken before a
    // reset can clear it.
    const SqliteError error(result, QString::fromUtf8(sqlite3_errmsg(db_)));
    if (statement_)
        sqlite3_reset(statement_);
    throw error;
}

SqliteStatement& SqliteStatement::bind(int index, int64_t value)
{
    if (const int result = sqlite3_bind_int64(statement_, index + 1, value); result != SQLITE_OK)
        fail(result);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const int result = sqlite3_bind_text64(statement_, index + 1, utf8.constData(), sqlite3_uint64(utf8.size()),
                                           SQLITE_TRANSIENT, SQLITE_UTF8);
    if (result != SQLITE_OK)
        fail(result);
    return *this;
}

SqliteStatement& SqliteStatement::bindBytes(int index, QByteArrayView bytes)
{
    const int result = sqlite3_bind_blob64(statement_, index + 1, bytes.data(), sqlite3_uint64(bytes.size()),
                                           SQLITE_TRANSIENT);
    if (result != SQLITE_OK)
        fail(result);
    return *this;
}

SqliteStatement& SqliteStatement::bindInPlace(int index, const QByteArray& utf8)
{
    // A length of -1 tells SQLite that the text ends at its terminating zero, which a
    // QByteArray always has, so SQLite reads it where it lies; a text holding a zero of its
    // own is given by its length, which SQLite copies to end it.
    const int length = utf8.contains('\0') ? int(utf8.size()) : -1;
    if (const int result = sqlite3_bind_text(statement_, index + 1, utf8.constData(), length, SQLITE_STATIC);
        result != SQLITE_OK)
        fail(result);
    return *this;
}

bool SqliteStatement::next()
{
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW)
        return true;
    if (result != SQLITE_DONE)
        fail(result);
    sqlite3_reset(statement_);
    return false;
}

void SqliteStatement::run()
{
    while (next()) {
    }
}

void SqliteStatement::reset()
{
    sqlite3_reset(statement_);
}

int64_t SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

QString SqliteStatement::text(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(statement_, column));
}

QByteArray SqliteStatement::bytes(int column) const
{
    return bytesInPlace(column).toByteArray();
}

QByteArrayView SqliteStatement::bytesInPlace(int column) const
{
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    return QByteArrayView(data, sqlite3_column_bytes(statement_, column));
}
