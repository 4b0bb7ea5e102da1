#include "support/PrintServer.h"
#include "support/ProcessRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cups/cups.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One of CUPS's own tools, asking the server at the socket.
ProcessResult runTool(const QString& socket, const QString& tool, const QStringList& arguments, int timeLimitMs)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), socket);
    return runProcess(
        {.program = tool, .arguments = arguments, .environment = environment, .timeLimitMs = timeLimitMs});
}

void useServer(const QByteArray& server)
{
    qputenv("CUPS_SERVER", server);
    // libcups keeps the server it first found; this makes it read the variable again.
    cupsSetServer(nullptr);
}

bool writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    // A short write counts as a failure too.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// The filters run as the print system's own user: every folder on the way must let it in.
bool openToPrintSystem(const QString& path)
{
    return ::chmod(QFile::encodeName(path).constData(), 0755) == 0;
}

QString ppdPath(const QString& name)
{
    return QStringLiteral(MILTENA_SOURCE_DIR "/tests/print/queues/ppd/") + name + QStringLiteral(".ppd");
}

}  // namespace

void reachNoPrintServer()
{
    // Names a socket of its own instead of clearing the variable, since without it libcups would
    // fall back to the system's server.
    useServer(QDir::temp().filePath(QStringLiteral("miltena-no-print-server/cups.sock")).toLocal8Bit());
}

PrintServer::PrintServer()
{
    // Saved before the first early return, as the destructor restores it even when no server
    // started. The separate flag is needed because qgetenv returns an empty array both for an
    // unset and for an empty variable.
    hadPreviousServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
    previousServer_ = qgetenv("CUPS_SERVER");
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                                         {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (cupsd.isEmpty()) {
        unavailable_ = QStringLiteral("cupsd is not installed (make deps installs cups-daemon)");
        return;
    }
    if (!folder_.isValid() || !writeConfiguration()) {
        unavailable_ = QStringLiteral("the server's folder cannot be prepared");
        return;
    }
    // start has already stored the reason in unavailable_.
    if (!start(cupsd))
        return;
    reach();
}

void PrintServer::reach()
{
    useServer(socket_.toLocal8Bit());
}

void PrintServer::halt()
{
    endChild(pid_, SIGTERM);
    pid_ = -1;
}

PrintServer::~PrintServer()
{
    halt();
    if (hadPreviousServer_)
        useServer(previousServer_);
    else {
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }
}

bool PrintServer::writeConfiguration()
{
    const QDir root(folder_.path());
    // Parents are listed before their children, "spool" before "spool/tmp", because mkpath creates
    // missing parents but only the listed folders have their mode set.
    for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log", "ppd", "out"}) {
        if (!root.mkpath(QString::fromLatin1(sub)) || !openToPrintSystem(root.filePath(QString::fromLatin1(sub))))
            return false;
    }
    // The filters' temporary files are written by the print system's user.
    ::chmod(QFile::encodeName(root.filePath(QStringLiteral("spool/tmp"))).constData(), 01777);
    ::chmod(QFile::encodeName(root.filePath(QStringLiteral("out"))).constData(), 0777);
    // The subfolders' modes are of no use to the print system's user unless the root folder can be
    // entered as well.
    if (!openToPrintSystem(root.path()))
        return false;
    socket_ = root.filePath(QStringLiteral("cups.sock"));
    const QByteArray folder = QFile::encodeName(root.path());
    // Listening only on a socket in this folder takes no network port, so a server already on the
    // machine is not disturbed. Keeping job files and history is what lets receivedDocuments and
    // jobs find work that has finished printing.
    const QByteArray server = "Listen " + QFile::encodeName(socket_) + "\n"
                              "LogLevel warn\n"
                              "PreserveJobFiles Yes\n"
                              "PreserveJobHistory Yes\n"
                              "Browsing No\n"
                              "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                              // Only this test talks to the server: it may add and remove
                              // queues without being the system's administrator.
                              "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n";
    // All paths lie in the private folder. FileDevice permits the file: devices that addQueue
    // gives its queues.
    const QByteArray files = "ServerRoot " + folder + "\n"
                             "RequestRoot " + folder + "/spool\n"
                             "TempDir " + folder + "/spool/tmp\n"
                             "CacheDir " + folder + "/cache\n"
                             "StateDir " + folder + "/state\n"
                             "ErrorLog " + folder + "/log/error_log\n"
                             "AccessLog " + folder + "/log/access_log\n"
                             "PageLog " + folder + "/log/page_log\n"
                             "FileDevice Yes\n";
    return writeText(root.filePath(QStringLiteral("cupsd.conf")), server)
           && writeText(root.filePath(QStringLiteral("cups-files.conf")), files);
}

bool PrintServer::start(const QString& cupsd)
{
    // The texts are built before the fork, so the child makes only plain system calls until it
    // becomes cupsd.
    const QByteArray program = QFile::encodeName(cupsd);
    const QByteArray config = QFile::encodeName(QDir(folder_.path()).filePath(QStringLiteral("cupsd.conf")));
    const QByteArray files = QFile::encodeName(QDir(folder_.path()).filePath(QStringLiteral("cups-files.conf")));
    pid_ = ::fork();
    if (pid_ == 0) {
        // The server ends with the test, even one that crashes, and holds none of its
        // output channels, which the test runner waits on.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null = ::open("/dev/null", O_RDWR);
        for (int channel : {0, 1, 2})
            ::dup2(null, channel);
        ::execl(program.constData(), "cupsd", "-f", "-c", config.constData(), "-s", files.constData(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (pid_ < 0) {
        unavailable_ = QStringLiteral("cupsd cannot be started");
        return false;
    }
    // On failure the server's own log becomes the reason shown to the test. After a timeout the
    // process is still running and is left to the destructor.
    if (!waitUntilListening()) {
        QFile log(QDir(folder_.path()).filePath(QStringLiteral("log/error_log")));
        log.open(QIODevice::ReadOnly);
        unavailable_ = QStringLiteral("cupsd does not run here: ") + QString::fromLocal8Bit(log.readAll());
        return false;
    }
    return true;
}

bool PrintServer::waitUntilListening()
{
    for (int i = 0; i < 200; ++i) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        if (QFile::exists(socket_)) {
            if (runTool(socket_, QStringLiteral("lpstat"), {QStringLiteral("-r")}, 5000).exitCode == 0)
                return true;
        }
        QThread::msleep(50);
    }
    return false;
}

bool PrintServer::run(const QString& tool, const QStringList& arguments)
{
    const ProcessResult result = runTool(socket_, tool, arguments, 30'000);
    lastError = QString::fromLocal8Bit(result.out + result.err);
    return result.exitCode == 0;
}

bool PrintServer::addQueue(const QString& name, const QString& ppd, const QStringList& extra)
{
    // What the queue prints goes to a file named after it in the out folder.
    const QString device = QStringLiteral("file:") + QDir(folder_.path()).filePath(QStringLiteral("out/")) + name;
    // After -p, the -E option enables the queue and lets it accept jobs; placed before it, lpadmin
    // would take it as a request for encryption. The extra arguments come last.
    return run(QStringLiteral("lpadmin"),
               QStringList{QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), device,
                           QStringLiteral("-P"), ppdPath(ppd)}
                   + extra);
}

bool PrintServer::addDriverlessQueue(const QString& name, const QString& printerUri, const QStringList& extra)
{
    if (!run(QStringLiteral("lpadmin"), QStringList{QStringLiteral("-p"), name, QStringLiteral("-E"),
                                                    QStringLiteral("-v"), printerUri, QStringLiteral("-m"),
                                                    QStringLiteral("everywhere")}
                                            + extra))
        return false;
    // The server makes the driver after the queue, from what the printer reports; until it is
    // there, the queue has no paper or margins to tell.
    const QString ppd = QDir(folder_.path()).filePath(QStringLiteral("ppd/") + name + QStringLiteral(".ppd"));
    for (int i = 0; i < 200; ++i) {
        if (QFileInfo(ppd).size() > 0 && QFile(ppd).open(QIODevice::ReadOnly))
            return true;
        QThread::msleep(50);
    }
    lastError = QStringLiteral("no driver was made for ") + name;
    return false;
}

bool PrintServer::setDevice(const QString& name, const QString& deviceUri)
{
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-v"), deviceUri});
}

bool PrintServer::addQueueOn(const QString& name, const QString& ppd, const QString& deviceUri)
{
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                           deviceUri, QStringLiteral("-P"), ppdPath(ppd)});
}

bool PrintServer::setDefault(const QString& name)
{
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
}

bool PrintServer::reject(const QString& name)
{
    // The queue refuses new jobs from now on.
    return run(QStringLiteral("cupsreject"), {name});
}

bool PrintServer::stop(const QString& name)
{
    // The queue still accepts jobs but does not print them.
    return run(QStringLiteral("cupsdisable"), {name});
}

bool PrintServer::remove(const QString& name)
{
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
}

std::vector<PrintServer::Job> PrintServer::jobs() const
{
    cups_job_t* list = nullptr;
    // A null name and 0 ask for the jobs of all queues and all users, finished ones included.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, nullptr, 0, CUPS_WHICHJOBS_ALL);
    std::vector<Job> result;
    for (int i = 0; i < count; ++i)
        result.push_back({list[i].id, QString::fromUtf8(list[i].dest), QString::fromUtf8(list[i].title)});
    cupsFreeJobs(count, list);
    // Job ids grow with each submission, so this is the order of printing.
    std::sort(result.begin(), result.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return result;
}

QString PrintServer::jobAttribute(int job, const char* name) const
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    // The address only identifies the job; the request itself travels over the default connection.
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
    // cupsDoRequest frees the request, so only the response is deleted below.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString value;
    // No response and a missing attribute both give an empty string.
    if (ipp_attribute_t* attribute = response ? ippFindAttribute(response, name, IPP_TAG_ZERO) : nullptr) {
        char text[1024];
        // Writes the value as text, cut to fit the 1024-byte buffer.
        ippAttributeString(attribute, text, sizeof text);
        value = QString::fromUtf8(text);
    }
    ippDelete(response);
    return value;
}

QStringList PrintServer::receivedDocuments() const
{
    const QDir spool(QDir(folder_.path()).filePath(QStringLiteral("spool")));
    QStringList paths;
    // CUPS names a job's document like d00012-001, for job 12 and its first document, and its
    // control files with a c. Sorting by name therefore gives job order.
    for (const QString& name : spool.entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name))
        paths << spool.filePath(name);
    return paths;
}
