#pragma once

#include "catalogue/DiskCatalogue.h"

// A failure SQLite reported, with its extended result code, so a damaged file can be told
// from a busy or unwritable one.
class SqliteError : public CatalogueError {
public:
    SqliteError(int code, const QString& text) : CatalogueError(text), code_(code) {}

    int code() const { return code_; }
    // The file is no database, or a damaged one.
    bool damaged() const;

private:
    int code_;
};
