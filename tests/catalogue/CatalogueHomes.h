#pragma once

#include "catalogue/DiskCatalogue.h"
#include "support/PostgresServer.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <memory>

// Where a catalogue under test lives: the SQLite file of a program folder, or a database on
// a private PostgreSQL server that the fixture starts.
enum class Home { SqliteFile, Server };

std::string homeName(const ::testing::TestParamInfo<Home>& info);
// The home as a test's name says it, not its bytes.
void PrintTo(Home home, std::ostream* out);

// A test run once a home; each test starts with an empty catalogue.
class EveryHome : public ::testing::TestWithParam<Home> {
protected:
    void SetUp() override;

    // The test's catalogue, one more connection to it at each call.
    std::unique_ptr<DiskCatalogue> open();
    // Another catalogue beside it, empty, for a case of a table.
    std::unique_ptr<DiskCatalogue> openAnother();
    // How the program names the test's catalogue: the file's path or the server's URI.
    QString name() const { return GetParam() == Home::Server ? uri_ : path(); }
    QString path() const { return folder.filePath(QStringLiteral("Catalogue.db")); }

    TempProgramFolder folder;
    std::unique_ptr<PostgresServer> server;

private:
    QString uri_;
    int others_ = 0;
};
