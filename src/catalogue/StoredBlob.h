#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>

struct sqlite3;

// A stored value of one row read and written in place through SQLite's blob handles, a page
// at a time: a list of tens of thousands of lines is neither copied into a statement's record
// on its way in nor taken out whole to be compared. Each returns SQLite's result code.

// False when the SQLite library beside Qt's driver does not answer the blob calls; the others
// must not be called then.
bool blobCallsFound();
QString blobFailureText(int result);

// Writes the bytes over the value, which the row was given as a zeroblob of their size.
int writeBlob(sqlite3* db, const char* table, const char* column, int64_t row, QByteArrayView bytes);

// Sets same to whether the value holds exactly the bytes.
int blobEquals(sqlite3* db, const char* table, const char* column, int64_t row, QByteArrayView bytes, bool& same);
