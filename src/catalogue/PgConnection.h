#pragma once

#include "catalogue/DiskCatalogue.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>

struct pg_conn;
struct pg_result;

// A failure the server or libpq reported, said as libpq says it.
class PgError : public CatalogueError {
public:
    using CatalogueError::CatalogueError;
};

// A value bound to a statement's parameter, sent as text beside the statement: the server
// reads it as data, never as a part of the statement.
class PgValue {
public:
    PgValue(const QString& text) : bytes_(text.toUtf8()) {}  // NOLINT: a text is a value
    PgValue(const QByteArray& utf8) : bytes_(utf8) {}        // NOLINT
    PgValue(const char* utf8) : bytes_(utf8) {}              // NOLINT
    PgValue(int64_t number) : bytes_(QByteArray::number(qlonglong(number))) {}  // NOLINT
    PgValue(int number) : bytes_(QByteArray::number(number)) {}                 // NOLINT
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// The rows of one statement, each value as the server wrote it in text form.
class PgResult {
public:
    explicit PgResult(pg_result* result) : result_(result) {}
    ~PgResult();
    PgResult(PgResult&& other) noexcept : result_(std::exchange(other.result_, nullptr)) {}
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    PgResult& operator=(PgResult&&) = delete;

    int rows() const;
    QString text(int row, int column) const;
    // The value's bytes as they came, for a value read by bytes rather than as a text.
    QByteArray bytes(int row, int column) const;
    int64_t integer(int row, int column) const;
    bool isNull(int row, int column) const;
    // The first column of the first row; 0 for no row.
    int64_t firstNumber() const { return rows() > 0 ? integer(0, 0) : 0; }

private:
    pg_result* result_;
};

// A connection to a PostgreSQL server through libpq, which finds the password itself
// (~/.pgpass, PGPASSFILE, a service file, Kerberos) and negotiates TLS as the URI's sslmode
// asks. Every statement's values are bound parameters; every failure throws PgError.
class PgConnection {
public:
    explicit PgConnection(const QString& uri);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    PgResult run(const char* sql, std::initializer_list<PgValue> parameters = {}) const;
    PgResult run(const char* sql, const QList<PgValue>& parameters) const;

private:
    [[noreturn]] void fail(const QString& what) const;

    pg_conn* connection_ = nullptr;
};

// Why the URI cannot name a catalogue's server; nothing when it can. A URI that holds a
// password is refused: the password would stand in a file or a command line in the clear.
std::optional<QString> serverUriProblem(const QString& uri);
