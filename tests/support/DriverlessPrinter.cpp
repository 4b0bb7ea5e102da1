#include "support/DriverlessPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <cups/cups.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The bus the run's DNS-SD listens on, or why there is none.
struct DnsSd {
    QString bus;
    QString unavailable;
};

DnsSd runDnsSd()
{
    QFile state(QStringLiteral(MILTENA_DNSSD_STATE));
    if (!state.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("no DNS-SD for the driverless printers: ctest starts it (DnssdDaemonsStart)")};
    const QString line = QString::fromUtf8(state.readAll()).trimmed();
    if (line.startsWith(QLatin1String("bus=")))
        return {line.mid(4), {}};
    return {{}, line.section(QLatin1Char('='), 1)};
}

// A port no one listens on now.
int freePort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}

}  // namespace

DriverlessPrinter::DriverlessPrinter(const QString& name, const QString& formats)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("ippeveprinter"),
                                                           {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    if (program.isEmpty()) {
        unavailable_ = QStringLiteral("ippeveprinter is not installed (make deps installs cups-ipp-utils)");
        return;
    }
    const DnsSd dnsSd = runDnsSd();
    if (!dnsSd.unavailable.isEmpty()) {
        unavailable_ = dnsSd.unavailable;
        return;
    }
    port_ = freePort();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), dnsSd.bus);
    process_.setProcessEnvironment(environment);
    process_.setStandardOutputFile(folder_.filePath(QStringLiteral("log")));
    process_.setStandardErrorFile(folder_.filePath(QStringLiteral("log")), QIODevice::Append);
    // The printer ends with the test, even one that crashes.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    const QString spool = folder_.filePath(QStringLiteral("spool"));
    const QString received = folder_.filePath(QStringLiteral("received"));
    QDir().mkpath(spool);
    QDir().mkpath(received);
    // The printer "prints" a job by keeping a copy of its document, at once: without a
    // command it would dawdle seconds over each one.
    const QString keep = folder_.filePath(QStringLiteral("keep"));
    QFile script(keep);
    if (!script.open(QIODevice::WriteOnly)
        || script.write("#!/bin/sh\ncp \"$1\" '" + QFile::encodeName(received) + "/'\n") < 0) {
        unavailable_ = QStringLiteral("the printer's folder cannot be prepared");
        return;
    }
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    process_.start(program, {QStringLiteral("-p"), QString::number(port_), QStringLiteral("-d"), spool,
                             QStringLiteral("-c"), keep, QStringLiteral("-f"), formats, QStringLiteral("-r"),
                             QStringLiteral("off"), name});
    if (!process_.waitForStarted(10000) || !waitUntilListening()) {
        QFile log(folder_.filePath(QStringLiteral("log")));
        log.open(QIODevice::ReadOnly);
        unavailable_ = QStringLiteral("ippeveprinter does not run here: ") + QString::fromLocal8Bit(log.readAll());
    }
}

DriverlessPrinter::~DriverlessPrinter()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000))
        process_.kill();
    process_.waitForFinished(5000);
}

bool DriverlessPrinter::waitUntilListening()
{
    for (int i = 0; i < 200 && process_.state() == QProcess::Running; ++i) {
        if (http_t* http = httpConnect2("127.0.0.1", port_, nullptr, AF_INET, HTTP_ENCRYPTION_IF_REQUESTED, 0, 1000,
                                        nullptr)) {
            httpClose(http);
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

QString DriverlessPrinter::uri() const
{
    return QStringLiteral("ipp://localhost:%1/ipp/print").arg(port_);
}

QStringList DriverlessPrinter::receivedDocuments() const
{
    const QDir received(folder_.filePath(QStringLiteral("received")));
    QStringList paths;
    // Each document is named after its job's number, which grows.
    QFileInfoList files = received.entryInfoList(QDir::Files);
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.fileName().section(QLatin1Char('-'), 0, 0).toInt() < b.fileName().section(QLatin1Char('-'), 0, 0).toInt();
    });
    for (const QFileInfo& file : files)
        paths << file.filePath();
    return paths;
}

// The printer writes a document as it arrives: it is whole once its size has stood still.
bool DriverlessPrinter::waitForDocuments(qsizetype count) const
{
    qint64 lastSize = -1;
    int still = 0;
    for (int i = 0; i < 600; ++i) {
        const QStringList documents = receivedDocuments();
        const qint64 size = documents.size() >= count ? QFileInfo(documents.last()).size() : -1;
        still = size > 0 && size == lastSize ? still + 1 : 0;
        if (still >= 3)
            return true;
        lastSize = size;
        QThread::msleep(50);
    }
    return false;
}
