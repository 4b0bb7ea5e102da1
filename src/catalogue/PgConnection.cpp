#include "catalogue/PgConnection.h"

#include <libpq-fe.h>
#include <vector>

PgResult::~PgResult()
{
    PQclear(result_);
}

int PgResult::rows() const
{
    return PQntuples(result_);
}

QString PgResult::text(int row, int column) const
{
    return QString::fromUtf8(PQgetvalue(result_, row, column), PQgetlength(result_, row, column));
}

QByteArray PgResult::bytes(int row, int column) const
{
    return {PQgetvalue(result_, row, column), PQgetlength(result_, row, column)};
}

int64_t PgResult::integer(int row, int column) const
{
    return QByteArray(PQgetvalue(result_, row, column)).toLongLong();
}

bool PgResult::isNull(int row, int column) const
{
    return PQgetisnull(result_, row, column) != 0;
}

namespace {

// libpq's messages end in a line break.
QString libpqMessage(const char* text)
{
    return QString::fromUtf8(text).trimmed();
}

}  // namespace

PgConnection::PgConnection(const QString& uri)
{
    if (const std::optional<QString> problem = serverUriProblem(uri))
        throw PgError(*problem);
    const QByteArray conninfo = uri.toUtf8();
    // The values before the URI are defaults that the URI's own may change: a server that
    // does not answer is given up after a while, and names travel as UTF-8 whatever the
    // server's own setting.
    const char* const keys[] = {"connect_timeout", "application_name", "client_encoding", "dbname", nullptr};
    const char* const values[] = {"10", "miltena", "UTF8", conninfo.constData(), nullptr};
    connection_ = PQconnectdbParams(keys, values, 1);
    if (!connection_)
        throw PgError(QStringLiteral("libpq cannot make a connection"));
    if (PQstatus(connection_) != CONNECTION_OK) {
        const QString why = libpqMessage(PQerrorMessage(connection_));
        PQfinish(connection_);
        throw PgError(QStringLiteral("サーバー %1 につながりません: %2").arg(uri, why));
    }
    // Notices (such as "already exists, skipping") are the server's talk, not the user's.
    PQsetNoticeProcessor(connection_, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection()
{
    PQfinish(connection_);
}

PgResult PgConnection::run(const char* sql, std::initializer_list<PgValue> parameters) const
{
    return run(sql, QList<PgValue>(parameters));
}

PgResult PgConnection::run(const char* sql, const QList<PgValue>& parameters) const
{
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const PgValue& value : parameters) {
        values.push_back(value.bytes().constData());
        lengths.push_back(int(value.bytes().size()));
    }
    PGresult* result = PQexecParams(connection_, sql, int(values.size()), nullptr, values.data(), lengths.data(),
                                    nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const QString why = libpqMessage(result ? PQresultErrorMessage(result) : PQerrorMessage(connection_));
        PQclear(result);
        fail(why.isEmpty() ? libpqMessage(PQerrorMessage(connection_)) : why);
    }
    return PgResult(result);
}

void PgConnection::fail(const QString& what) const
{
    throw PgError(what.isEmpty() ? QStringLiteral("サーバーが答えません") : what);
}

std::optional<QString> serverUriProblem(const QString& uri)
{
    if (!uri.startsWith(QLatin1String("postgresql://")) && !uri.startsWith(QLatin1String("postgres://")))
        return QStringLiteral("サーバーは postgresql:// で始まる URI で指定してください");
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(uri.toUtf8().constData(), &error);
    if (!options) {
        const QString why = error ? libpqMessage(error) : QString();
        PQfreemem(error);
        return QStringLiteral("サーバーの URI が読めません: %1").arg(why);
    }
    bool holdsPassword = false;
    for (PQconninfoOption* option = options; option->keyword; ++option) {
        if (qstrcmp(option->keyword, "password") == 0 && option->val && *option->val)
            holdsPassword = true;
    }
    PQconninfoFree(options);
    if (holdsPassword)
        return QStringLiteral("URI にパスワードを書かないでください。パスワードは ~/.pgpass、PGPASSFILE "
                              "またはサービスファイルに置きます");
    return std::nullopt;
}
