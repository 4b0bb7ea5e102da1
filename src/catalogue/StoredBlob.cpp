#include "catalogue/StoredBlob.h"

#include <cstring>
#include <sqlite3.h>

namespace {

// The piece compared at a time: two pages, small beside a list.
constexpr qsizetype PieceBytes = 16 * 1024;

class OpenBlob {
public:
    OpenBlob(sqlite3* db, const char* table, const char* column, int64_t row, bool writing)
        : result_(sqlite3_blob_open(db, "main", table, column, row, writing ? 1 : 0, &blob_))
    {
    }
    ~OpenBlob() { sqlite3_blob_close(blob_); }
    OpenBlob(const OpenBlob&) = delete;
    OpenBlob& operator=(const OpenBlob&) = delete;

    int result() const { return result_; }
    sqlite3_blob* get() const { return blob_; }

private:
    sqlite3_blob* blob_ = nullptr;
    int result_;
};

}  // namespace

int writeBlob(sqlite3* db, const char* table, const char* column, int64_t row, QByteArrayView bytes)
{
    const OpenBlob blob(db, table, column, row, true);
    if (blob.result() != SQLITE_OK)
        return blob.result();
    if (sqlite3_blob_bytes(blob.get()) != bytes.size())
        return SQLITE_MISMATCH;
    return bytes.isEmpty() ? SQLITE_OK : sqlite3_blob_write(blob.get(), bytes.data(), int(bytes.size()), 0);
}

StoredComparison::StoredComparison(sqlite3* db, const char* table, const char* column, int64_t row)
    : result_(sqlite3_blob_open(db, "main", table, column, row, 0, &blob_))
{
    if (result_ == SQLITE_OK)
        storedBytes_ = sqlite3_blob_bytes(blob_);
}

StoredComparison::~StoredComparison()
{
    sqlite3_blob_close(blob_);
}

void StoredComparison::take(QByteArrayView bytes)
{
    if (differs_ || result_ != SQLITE_OK)
        return;
    pending_ += bytes;
    if (pending_.size() >= PieceBytes)
        comparePending();
}

int StoredComparison::finish(bool& same)
{
    if (!differs_ && result_ == SQLITE_OK)
        comparePending();
    same = result_ == SQLITE_OK && !differs_ && compared_ == storedBytes_;
    return result_;
}

void StoredComparison::comparePending()
{
    const qsizetype length = pending_.size();
    if (compared_ + length > storedBytes_) {
        differs_ = true;
        return;
    }
    stored_.resize(length);
    result_ = length == 0 ? SQLITE_OK : sqlite3_blob_read(blob_, stored_.data(), int(length), int(compared_));
    if (result_ == SQLITE_OK && std::memcmp(stored_.constData(), pending_.constData(), size_t(length)) != 0)
        differs_ = true;
    compared_ += length;
    pending_.resize(0);
}
