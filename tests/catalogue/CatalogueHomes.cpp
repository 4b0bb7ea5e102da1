#include "CatalogueHomes.h"

#include "catalogue/PgCatalogue.h"
#include "catalogue/SqliteCatalogue.h"

std::string homeName(const ::testing::TestParamInfo<Home>& info)
{
    return info.param == Home::Server ? "PostgreSQL" : "SQLite";
}

void PrintTo(Home home, std::ostream* out)
{
    *out << (home == Home::Server ? "PostgreSQL" : "SQLite");
}

void EveryHome::SetUp()
{
    if (GetParam() != Home::Server)
        return;
    server = std::make_unique<PostgresServer>();
    if (!server->unavailable().isEmpty())
        GTEST_SKIP() << server->unavailable().toStdString();
    uri_ = server->createDatabase(QStringLiteral("catalogue"));
    ASSERT_FALSE(uri_.isEmpty());
}

std::unique_ptr<DiskCatalogue> EveryHome::open()
{
    if (GetParam() == Home::Server)
        return std::make_unique<PgCatalogue>(uri_);
    return std::make_unique<SqliteCatalogue>(path());
}

std::unique_ptr<DiskCatalogue> EveryHome::openAnother()
{
    const QString name = QStringLiteral("another%1").arg(++others_);
    if (GetParam() == Home::Server)
        return std::make_unique<PgCatalogue>(server->createDatabase(name));
    return std::make_unique<SqliteCatalogue>(folder.filePath(name + QStringLiteral(".db")));
}
