#pragma once

#include "catalogue/DiskCatalogue.h"
#include "support/PostgresServer.h"

#include <gtest/gtest.h>

// A test with a private PostgreSQL server holding one empty UTF-8 database, "archive";
// skipped, with the reason, only where no server can run.
class CatalogueServerTest : public ::testing::Test {
protected:
    void SetUp() override;

    PostgresServer server;
    QString uri;  // the database's
};

// A disk of a scan on the 3rd of January 2027, named by its label, of `lines` lines
// "<label> の写真 <n>", one in ten a root entry.
DiskRecord scannedDisk(const QString& label, int lines);
