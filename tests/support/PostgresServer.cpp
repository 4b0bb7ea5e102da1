#include "support/PostgresServer.h"
#include "support/ProcessRun.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QUrl>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Port = 5432;  // names the socket file only; the folder is the server's own

// The newest installed server's programs, /usr/lib/postgresql/<version>/bin.
QString newestBinaries()
{
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    int newest = 0;
    for (const QString& name : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QFile::exists(versions.filePath(name + QStringLiteral("/bin/initdb"))))
            newest = std::max(newest, name.toInt());
    }
    return newest == 0 ? QString() : versions.filePath(QString::number(newest) + QStringLiteral("/bin"));
}

// Runs the program as the user (when asked to), its output into the log file; its pid.
pid_t spawn(const std::vector<QByteArray>& arguments, const QByteArray& log, bool drop, uid_t uid, gid_t gid)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    const int null = ::open("/dev/null", O_RDONLY);
    const int out = ::open(log.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ::dup2(null, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    if (drop && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
        ::_exit(126);
    // After the change of user, which clears it: the server ends with the test, even one
    // that crashes.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::vector<char*> argv;
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

int waitFor(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

PostgresServer::PostgresServer()
{
    binaries_ = newestBinaries();
    if (binaries_.isEmpty()) {
        unavailable_ = QStringLiteral("PostgreSQL is not installed (make deps installs postgresql)");
        return;
    }
    if (::geteuid() == 0) {
        const passwd* user = ::getpwnam("postgres");
        if (!user)
            user = ::getpwnam("nobody");
        if (!user) {
            unavailable_ = QStringLiteral("no unprivileged user to run PostgreSQL as (it refuses root)");
            return;
        }
        dropPrivileges_ = true;
        uid_ = user->pw_uid;
        gid_ = user->pw_gid;
    }
    if (!folder_.isValid()
        || (dropPrivileges_ && ::chown(QFile::encodeName(folder_.path()).constData(), uid_, gid_) != 0)) {
        unavailable_ = QStringLiteral("the server's folder cannot be prepared");
        return;
    }
    if (initialise())
        start();
}

PostgresServer::~PostgresServer()
{
    stop();
}

QString PostgresServer::logText() const
{
    QFile log(QDir(folder_.path()).filePath(QStringLiteral("server.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}

bool PostgresServer::initialise()
{
    const QDir folder(folder_.path());
    const std::vector<QByteArray> arguments = {
        QFile::encodeName(binaries_ + QStringLiteral("/initdb")), "-D", QFile::encodeName(folder.filePath("data")),
        "-E", "UTF8", "--locale=C.UTF-8", "-U", "miltena", "-A", "trust", "-N"};
    const pid_t pid = spawn(arguments, QFile::encodeName(folder.filePath("server.log")), dropPrivileges_, uid_, gid_);
    if (pid < 0 || waitFor(pid) != 0) {
        unavailable_ = QStringLiteral("initdb failed: ") + logText();
        return false;
    }
    // The superuser logs in on the socket as it is; any other user by password.
    QFile hba(folder.filePath(QStringLiteral("data/pg_hba.conf")));
    if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || hba.write("local all miltena trust\nlocal all all scram-sha-256\n") < 0) {
        unavailable_ = QStringLiteral("pg_hba.conf cannot be written");
        return false;
    }
    return true;
}

bool PostgresServer::start()
{
    if (pid_ > 0)
        return true;
    const QDir folder(folder_.path());
    const std::vector<QByteArray> arguments = {
        QFile::encodeName(binaries_ + QStringLiteral("/postgres")), "-D", QFile::encodeName(folder.filePath("data")),
        "-k", QFile::encodeName(folder.path()), "-p", QByteArray::number(Port), "-c", "listen_addresses=",
        "-c", "fsync=off", "-c", "unix_socket_permissions=0700", "-c", "max_connections=40"};
    pid_ = spawn(arguments, QFile::encodeName(folder.filePath("server.log")), dropPrivileges_, uid_, gid_);
    if (pid_ < 0 || !waitUntilReady()) {
        unavailable_ = QStringLiteral("the PostgreSQL server does not start here: ") + logText();
        stop();
        return false;
    }
    return true;
}

bool PostgresServer::waitUntilReady()
{
    const QByteArray conninfo = "host=" + QFile::encodeName(folder_.path()) + " port=" + QByteArray::number(Port)
                                + " dbname=postgres user=miltena";
    for (int i = 0; i < 300; ++i) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        if (PQping(conninfo.constData()) == PQPING_OK)
            return true;
        QThread::msleep(30);
    }
    return false;
}

void PostgresServer::stop()
{
    // SIGINT is PostgreSQL's fast shutdown: sessions are ended, and what is committed stays.
    endChild(pid_, SIGINT);
    pid_ = -1;
}

QString PostgresServer::uri(const QString& database, const QString& user) const
{
    return QStringLiteral("postgresql://%1@/%2?host=%3&port=%4")
        .arg(user, database, QString::fromLatin1(QUrl::toPercentEncoding(folder_.path())), QString::number(Port));
}

bool PostgresServer::run(const QString& database, const QString& statement)
{
    PGconn* connection = PQconnectdb(uri(database).toUtf8().constData());
    PGresult* result = PQexec(connection, statement.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(result);
    PQclear(result);
    PQfinish(connection);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

QString PostgresServer::createDatabase(const QString& name)
{
    if (!run(QStringLiteral("postgres"),
             QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(name)))
        return {};
    return uri(name);
}
