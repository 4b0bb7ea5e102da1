#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <QByteArrayView>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement of a connection. Parameters and columns count from 0 here (SQLite's
// own parameters count from 1); every failure throws SqliteError.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, QByteArrayView sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bind(int index, int64_t value);
    SqliteStatement& bind(int index, const QString& text);
    // The bytes as a blob, copied.
    SqliteStatement& bindBytes(int index, QByteArrayView bytes);
    // Text read where it lies, never copied: the bytes must outlive the statement's run.
    SqliteStatement& bindInPlace(int index, const QByteArray& utf8);

    // Steps to the next row: false at the end, when the statement is ready to run again.
    bool next();
    // Runs a statement that gives no rows, then readies it to run again.
    void run();
    // Ends a run before its last row: an unfinished statement keeps its read transaction,
    // in which the journal cannot change.
    void reset();

    int64_t integer(int column) const;
    QString text(int column) const;
    QByteArray bytes(int column) const;
    // The bytes where SQLite holds them, valid until the statement steps or is reset.
    QByteArrayView bytesInPlace(int column) const;

private:
    [[noreturn]] void fail(int result) const;

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};
