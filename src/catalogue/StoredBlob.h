#pragma once

#include "catalogue/StoredList.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

struct sqlite3;
struct sqlite3_blob;

// A stored value of one row read and written in place through SQLite's blob handles, a page
// at a time: a list of tens of thousands of lines is neither copied into a statement's record
// on its way in nor taken out whole to be compared. Each returns SQLite's result code.

// Writes the bytes over the value, which the row was given as a zeroblob of their size.
int writeBlob(sqlite3* db, const char* table, const char* column, int64_t row, QByteArrayView bytes);

// Compares the bytes it is given, in order, with the value, read a piece at a time.
class StoredComparison : public StoredBytesSink {
public:
    StoredComparison(sqlite3* db, const char* table, const char* column, int64_t row);
    ~StoredComparison() override;
    StoredComparison(const StoredComparison&) = delete;
    StoredComparison& operator=(const StoredComparison&) = delete;

    void take(QByteArrayView bytes) override;
    // Sets same to whether the bytes given were the whole value.
    int finish(bool& same);

private:
    void comparePending();

    sqlite3_blob* blob_ = nullptr;
    int result_;
    qsizetype storedBytes_ = 0;
    qsizetype compared_ = 0;
    bool differs_ = false;
    QByteArray pending_;
    QByteArray stored_;
};
