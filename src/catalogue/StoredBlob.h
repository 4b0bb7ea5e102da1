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

// False when the SQLite library beside Qt's driver does not answer the blob calls; the others
// must not be called then.
bool blobCallsFound();
QString blobFailureText(int result);

// Writes the bytes over the value, which the row was given as a zeroblob of their size.
int writeBlob(sqlite3* db, const char* table, const char* column, int64_t row, QByteArrayView bytes);

// Runs a statement that gives no rows with the row as its first parameter and the UTF-8 text
// as its second, read where it lies: bound through Qt, a text of a whole list would be copied
// once more.
int runWithText(sqlite3* db, const char* sql, int64_t row, const QByteArray& utf8);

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
