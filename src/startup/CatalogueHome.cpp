#include "startup/CatalogueHome.h"

#include "catalogue/CatalogueServer.h"
#include "startup/ProgramFolder.h"
#include "startup/ProgramModule.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

bool isServerUri(const QString& name)
{
    return name.startsWith(QLatin1String("postgresql://")) || name.startsWith(QLatin1String("postgres://"));
}

CatalogueHome refused(const QString& why)
{
    return {QString(), QString(), why};
}

// The folder's own SQLite file, where the catalogue lives when no server is named.
CatalogueHome folderFile(const QString& programFolder)
{
    return {QString(), QDir(programFolder).filePath(CatalogueFileName), QString()};
}

// The server half, from its module beside the program; null when it does not load, with the
// failure naming the file and what the system said of it.
CatalogueServer* catalogueServer(QString& failure)
{
    const ModuleEntry loaded = loadModuleEntry(QString::fromLatin1(CatalogueServerModuleFile),
                                               CatalogueServerModuleEntry, programModuleFolders(executableFolder()));
    if (!loaded.entry) {
        failure = QStringLiteral("サーバーの目録を扱うモジュールを読み込めません: %1").arg(loaded.failure);
        return nullptr;
    }
    return reinterpret_cast<MakeCatalogueServer>(loaded.entry)();
}

// The setting's lines; a line that is neither blank, a "#" comment nor "server=…" is an
// error, so that a misspelt setting never leaves the catalogue silently in the file. A
// refusal names the line by its number only: what it holds may be a secret.
CatalogueHome homeOfSettings(const QString& settings, const QString& programFolder)
{
    const QString where = QDir(programFolder).filePath(CatalogueSettingsName);
    QString server;
    const QStringList lines = settings.split(QLatin1Char('\n'));
    for (qsizetype number = 0; number < lines.size(); ++number) {
        const QString line = lines[number].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(equals).trimmed();
        if (equals < 0 || key != QLatin1String("server"))
            return refused(QStringLiteral("%1 の %2 行目が読めません (書けるのは server=postgresql://… です)")
                               .arg(where)
                               .arg(number + 1));
        server = line.mid(equals + 1).trimmed();
    }
    if (server.isEmpty())
        return folderFile(programFolder);
    CatalogueHome home = catalogueHomeNamed(server);
    if (!home.onServer() && home.problem.isEmpty())
        home = refused(QStringLiteral("%1 の server= は postgresql:// で始まる URI です").arg(where));
    return home;
}

}  // namespace

CatalogueHome catalogueHomeNamed(const QString& name)
{
    if (!isServerUri(name))
        return {QString(), name, QString()};
    // Without the module the URI cannot be read; nothing of it is kept, since it may hold a
    // password.
    QString failure;
    CatalogueServer* server = catalogueServer(failure);
    if (!server)
        return refused(failure);
    if (const std::optional<QString> problem = server->uriProblem(name))
        return refused(*problem);
    return {name, QString(), QString()};
}

CatalogueHome catalogueHomeOf(const QString& programFolder, const QString& given)
{
    if (!given.isEmpty())
        return catalogueHomeNamed(given);
    QFile file(QDir(programFolder).filePath(CatalogueSettingsName));
    if (!file.exists())
        return folderFile(programFolder);
    if (!file.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("%1 が読めません: %2").arg(file.fileName(), file.errorString()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString settings = utf8.decode(file.readAll());
    if (utf8.hasError())
        return refused(QStringLiteral("%1 は UTF-8 で書いてください").arg(file.fileName()));
    return homeOfSettings(settings, programFolder);
}

OpenedCatalogue openHome(const CatalogueHome& home, const QDate& today)
{
    if (!home.problem.isEmpty())
        return withoutCatalogue(home.problem);
    if (!home.onServer())
        return openCatalogue(home.sqlitePath, today);
    QString failure;
    CatalogueServer* server = catalogueServer(failure);
    if (!server)
        return withoutCatalogue(failure);
    std::unique_ptr<DiskCatalogue> catalogue = server->open(home.server, failure);
    if (!catalogue)
        return withoutCatalogue(failure);
    return {std::move(catalogue), QString()};
}
