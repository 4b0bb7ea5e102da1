#include "catalogue/UnsentWrites.h"

#include "catalogue/StoredList.h"
#include "catalogue/StoredRows.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <atomic>

namespace {

// The writes' folder, one a server: a program folder that names another server later
// never sends them to it.
const QString FolderName = QStringLiteral("Catalogue-unsent");
const QString Suffix = QStringLiteral(".write");

QJsonObject diskHead(const DiskRecord& disk)
{
    return {{"label", disk.identity.label},     {"serial", disk.identity.serial},
            {"fileSystem", disk.identity.fileSystem}, {"totalBytes", qint64(disk.identity.totalBytes)},
            {"driveLetter", disk.identity.driveLetter}, {"uuid", disk.identity.uuid},
            {"title", disk.title},             {"usage", disk.usage},
            {"scanned", disk.scanned.toString(Qt::ISODate)}, {"drive", disk.drive},
            {"scanRoot", disk.scanRoot},       {"diskAll", qint64(disk.diskAll)}};
}

QJsonObject printHead(const PrintRecord& print)
{
    return {{"printed", print.printed.toString(Qt::ISODate)}, {"sheet", print.sheet},
            {"position", print.position}, {"kind", print.kind},
            {"cells", QJsonArray::fromStringList(print.cells)}, {"usage", print.usage}};
}

// The file: one line of JSON for all but the lines, then the lines as the catalogue stores them.
QByteArray bytesOf(const UnsentWrite& write)
{
    QJsonObject head{{"kind", write.kind == UnsentWrite::Kind::Scan ? "scan" : "print"},
                     {"disk", diskHead(write.disk)},
                     {"diskId", qint64(write.diskId)}};
    if (write.kind == UnsentWrite::Kind::Print)
        head.insert("print", printHead(write.print));
    return QJsonDocument(head).toJson(QJsonDocument::Compact) + '\n' + storedListOf(write.disk.lines).lines;
}

std::optional<UnsentWrite> writeOf(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf('\n');
    const QJsonObject head = QJsonDocument::fromJson(bytes.left(end)).object();
    std::optional<DiskList> lines = linesOf(bytes.mid(end + 1));
    if (end < 0 || head.isEmpty() || !lines)
        return std::nullopt;
    const QJsonObject disk = head["disk"].toObject();
    UnsentWrite write;
    write.kind = head["kind"].toString() == QLatin1String("print") ? UnsentWrite::Kind::Print : UnsentWrite::Kind::Scan;
    write.disk.identity = {disk["label"].toString(),      disk["serial"].toInt(),
                           disk["fileSystem"].toString(), disk["totalBytes"].toInteger(),
                           disk["driveLetter"].toString(), disk["uuid"].toString()};
    write.disk.title = disk["title"].toString();
    write.disk.usage = disk["usage"].toString();
    write.disk.scanned = dateTimeOf(disk["scanned"].toString());
    write.disk.drive = disk["drive"].toString();
    write.disk.scanRoot = disk["scanRoot"].toString();
    write.disk.diskAll = disk["diskAll"].toInteger();
    write.disk.lines = std::move(*lines);
    write.diskId = head["diskId"].toInteger();
    const QJsonObject print = head["print"].toObject();
    write.print = {dateTimeOf(print["printed"].toString()), print["sheet"].toString(), print["position"].toInt(),
                   print["kind"].toString(), cellsOf(print["cells"].toArray()), print["usage"].toString()};
    return write;
}

}  // namespace

UnsentWrites::UnsentWrites(const QString& programFolder, const QString& server)
    : folder_(QDir(programFolder).filePath(
          FolderName + QLatin1Char('/')
          + QString::fromLatin1(QCryptographicHash::hash(server.toUtf8(), QCryptographicHash::Sha256).toHex().left(16))))
{
}

QStringList UnsentWrites::names() const
{
    return QDir(folder_).entryList({QLatin1Char('*') + Suffix}, QDir::Files, QDir::Name);
}

bool UnsentWrites::isEmpty() const
{
    return names().isEmpty();
}

bool UnsentWrites::keep(const UnsentWrite& write)
{
    if (!QDir().mkpath(folder_))
        return false;
    // Named by the time, the process and its count, so the names sort in the order the writes
    // were made and two programs of one folder never take one name.
    static std::atomic<qint64> made = 0;
    const QString name = QStringLiteral("%1-%2-%3")
                             .arg(QDateTime::currentMSecsSinceEpoch(), 14, 10, QLatin1Char('0'))
                             .arg(QCoreApplication::applicationPid())
                             .arg(++made, 8, 10, QLatin1Char('0'));
    QSaveFile file(QDir(folder_).filePath(name + Suffix));
    return file.open(QIODevice::WriteOnly) && file.write(bytesOf(write)) >= 0 && file.commit();
}

void UnsentWrites::send(DiskCatalogue& catalogue)
{
    QLockFile lock(QDir(folder_).filePath(QStringLiteral("sending.lock")));
    if (!lock.tryLock(0))
        return;
    for (const QString& name : names()) {
        QFile file(QDir(folder_).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw CatalogueError(QStringLiteral("%1 が読めません").arg(file.fileName()));
        const std::optional<UnsentWrite> write = writeOf(file.readAll());
        file.close();
        // A file that is no write (damaged since) cannot be sent; it is kept aside, not lost.
        if (!write) {
            file.rename(file.fileName() + QStringLiteral(".unreadable"));
            continue;
        }
        sendUnsent(*write, catalogue);
        file.remove();
    }
}

void sendUnsent(const UnsentWrite& write, DiskCatalogue& catalogue)
{
    if (write.kind == UnsentWrite::Kind::Scan) {
        catalogue.recordScan(write.disk);
        return;
    }
    if (write.diskId != 0 && catalogue.recordPrint(write.diskId, write.print))
        return;
    // Its disk was not sent before it, or was removed meanwhile: the entry is made again from
    // the disk as the window held it, found by its identity when its scan went first.
    catalogue.recordPrint(catalogue.recordScan(write.disk), write.print);
}
