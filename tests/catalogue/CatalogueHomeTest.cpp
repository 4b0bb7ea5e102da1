#include "startup/CatalogueHome.h"
#include "catalogue/PgCatalogue.h"
#include "support/CatalogueServer.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

const QDate Today(2027, 1, 3);
const QString WithoutCatalogue = QStringLiteral("ディスク目録を開けません。目録なしで続けます。");

// What the folder's Catalogue.conf, or the command line, makes of the catalogue's home.
TEST(CatalogueHome, TheSettingNamesTheServerOrLeavesTheFile)
{
    const struct {
        const char* settings;  // nullptr: no Catalogue.conf
        const char* given;
        const char* server;    // the URI taken, empty for the file
        const char* problem;   // a part of the refusal, empty for none
    } cases[] = {
        {nullptr, "", "", ""},
        {"", "", "", ""},
        {"# 目録はこのフォルダーに\n\n", "", "", ""},
        {"server=\n", "", "", ""},
        {"server=postgresql://archive.example/miltena\n", "", "postgresql://archive.example/miltena", ""},
        {"\xEF\xBB\xBF  server = postgres://archive.example/写真 \r\n", "", "postgres://archive.example/写真", ""},
        {"server=postgresql://archive.example/miltena?sslmode=verify-full\n", "", "postgresql://archive.example/miltena?sslmode=verify-full", ""},
        {"server=postgresql://me:hunter2@archive.example/miltena\n", "", "", "パスワード"},
        {"server=postgresql://archive.example/miltena?password=hunter2\n", "", "", "パスワード"},
        {"# hunter2\nsevrer=postgresql://archive.example/miltena\n", "", "", "2 行目"},
        {"password=hunter2\n", "", "", "1 行目"},
        {"server=host=archive.example password=hunter2\n", "", "", "postgresql://"},
        {"server=postgresql://[\n", "", "", "URI"},
        {"server=postgresql://archive.example/\xff\n", "", "", "UTF-8"},
        // The command line's catalogue is taken instead of the setting.
        {"server=postgresql://archive.example/miltena\n", "postgresql://other.example/x", "postgresql://other.example/x", ""},
        {"sevrer=nonsense\n", "/tmp/own.db", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "(none)");
        TempProgramFolder folder;
        if (c.settings)
            folder.writeFile(CatalogueSettingsName, c.settings);
        const CatalogueHome home = catalogueHomeOf(folder.path(), QString::fromUtf8(c.given));
        EXPECT_EQ(home.server, QString::fromUtf8(c.server));
        EXPECT_TRUE(home.problem.contains(QString::fromUtf8(c.problem))) << home.problem.toStdString();
        EXPECT_EQ(home.problem.isEmpty(), *c.problem == 0) << home.problem.toStdString();
        EXPECT_FALSE(home.problem.contains(QStringLiteral("hunter2")));
        if (home.problem.isEmpty() && !home.onServer()) {
            EXPECT_EQ(home.sqlitePath,
                      *c.given ? QString::fromUtf8(c.given) : folder.filePath(QStringLiteral("Catalogue.db")));
        }
    }
}

// A home that cannot be had is the run without a catalogue and the one message, never the
// file in its place: the writes would be split between two catalogues.
TEST(CatalogueHome, ARefusedSettingLeavesTheRunWithoutACatalogue)
{
    TempProgramFolder folder;
    folder.writeFile(CatalogueSettingsName, "server=postgresql://me:hunter2@archive.example/miltena\n");
    const OpenedCatalogue opened = openHome(catalogueHomeOf(folder.path()), Today);
    EXPECT_FALSE(opened.catalogue->available());
    EXPECT_TRUE(opened.message.startsWith(WithoutCatalogue)) << opened.message.toStdString();
    EXPECT_FALSE(folder.exists(QStringLiteral("Catalogue.db")));
}

class ServerHome : public CatalogueServerTest {
protected:
    void SetUp() override
    {
        CatalogueServerTest::SetUp();
        folder.writeFile(CatalogueSettingsName, ("server=" + uri + "\n").toUtf8());
    }

    TempProgramFolder folder;
};

TEST_F(ServerHome, TheSettingPutsTheCatalogueOnTheServer)
{
    const OpenedCatalogue opened = openHome(catalogueHomeOf(folder.path()), Today);
    ASSERT_TRUE(opened.catalogue->available()) << opened.message.toStdString();
    EXPECT_TRUE(opened.message.isEmpty());
    DiskRecord disk{{QStringLiteral("PHOTO"), 7, QStringLiteral("ext4"), 1000, QStringLiteral("F")},
                    QStringLiteral("写真"), QString(), QDateTime(Today, QTime(9, 0)), QStringLiteral("F:"),
                    QStringLiteral("F:\\"), 1000, {{0, QStringLiteral("2024年夏")}}};
    const int64_t id = opened.catalogue->recordScan(disk);
    EXPECT_EQ(PgCatalogue(uri).disk(id)->title, QStringLiteral("写真"));
    EXPECT_FALSE(folder.exists(QStringLiteral("Catalogue.db")));
}

// A server that is down, refuses the login or holds a newer catalogue: the one message with
// its reason, and the run goes on without a catalogue.
TEST_F(ServerHome, AServerThatCannotServeLeavesTheRunWithoutACatalogue)
{
    ASSERT_TRUE(server.run(QStringLiteral("archive"), QStringLiteral("CREATE ROLE stranger LOGIN PASSWORD 'x'")));
    { PgCatalogue made(uri); }
    ASSERT_TRUE(server.run(QStringLiteral("archive"), QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO stranger")));
    const OpenedCatalogue refused = openHome(catalogueHomeNamed(server.uri(QStringLiteral("archive"), QStringLiteral("stranger"))), Today);
    EXPECT_FALSE(refused.catalogue->available());
    EXPECT_TRUE(refused.message.startsWith(WithoutCatalogue)) << refused.message.toStdString();
    EXPECT_TRUE(refused.message.contains(QStringLiteral("password"))) << refused.message.toStdString();

    ASSERT_TRUE(server.run(QStringLiteral("archive"), QStringLiteral("UPDATE miltena_schema SET version = 99")));
    const OpenedCatalogue newer = openHome(catalogueHomeOf(folder.path()), Today);
    EXPECT_FALSE(newer.catalogue->available());
    EXPECT_TRUE(newer.message.contains(QStringLiteral("新しい版"))) << newer.message.toStdString();

    server.stop();
    const OpenedCatalogue down = openHome(catalogueHomeOf(folder.path()), Today);
    EXPECT_FALSE(down.catalogue->available());
    EXPECT_TRUE(down.message.startsWith(WithoutCatalogue)) << down.message.toStdString();
}

}  // namespace
