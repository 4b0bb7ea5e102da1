#include "catalogue/StoredBlob.h"

#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <string>
#include <string_view>
#include <sqlite3.h>

namespace {

// The blob calls of the SQLite library that Qt's driver loaded with it. The program does not
// link SQLite itself, so the library is mapped at the catalogue's first use, not at every
// start.
struct BlobCalls {
    decltype(&sqlite3_blob_open) open = nullptr;
    decltype(&sqlite3_blob_close) close = nullptr;
    decltype(&sqlite3_blob_bytes) bytes = nullptr;
    decltype(&sqlite3_blob_read) read = nullptr;
    decltype(&sqlite3_blob_write) write = nullptr;
    decltype(&sqlite3_errstr) errorText = nullptr;
    decltype(&sqlite3_prepare_v2) prepare = nullptr;
    decltype(&sqlite3_bind_int64) bindInteger = nullptr;
    decltype(&sqlite3_bind_text) bindText = nullptr;
    decltype(&sqlite3_step) step = nullptr;
    decltype(&sqlite3_finalize) finalize = nullptr;

    bool found() const
    {
        return open && close && bytes && read && write && errorText && prepare && bindInteger && bindText && step
            && finalize;
    }
};

template <typename Call>
void resolve(void* library, const char* name, Call& call)
{
    call = library ? reinterpret_cast<Call>(dlsym(library, name)) : nullptr;
}

// The path of Qt's SQLite driver as it was loaded; empty when it is not in the process.
std::string loadedDriverPath()
{
    std::string path;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (!name.ends_with("/libqsqlite.so"))
                return 0;
            *static_cast<std::string*>(found) = name;
            return 1;
        },
        &path);
    return path;
}

// The calls are looked up through the driver's own handle, which searches the driver and the
// libraries it was linked with: so they are those of the SQLite that made the connection's
// handle, never another copy that something else may have loaded into the process.
const BlobCalls& blobCalls()
{
    static const BlobCalls calls = [] {
        BlobCalls found;
        const std::string driver = loadedDriverPath();
        void* library = driver.empty() ? nullptr : dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD);
        resolve(library, "sqlite3_blob_open", found.open);
        resolve(library, "sqlite3_blob_close", found.close);
        resolve(library, "sqlite3_blob_bytes", found.bytes);
        resolve(library, "sqlite3_blob_read", found.read);
        resolve(library, "sqlite3_blob_write", found.write);
        resolve(library, "sqlite3_errstr", found.errorText);
        resolve(library, "sqlite3_prepare_v2", found.prepare);
        resolve(library, "sqlite3_bind_int64", found.bindInteger);
        resolve(library, "sqlite3_bind_text", found.bindText);
        resolve(library, "sqlite3_step", found.step);
        resolve(library, "sqlite3_finalize", found.finalize);
        return found;
    }();
    return calls;
}

// The piece compared at a time: two pages, small beside a list.
constexpr qsizetype PieceBytes = 16 * 1024;

class OpenBlob {
public:
    OpenBlob(sqlite3* db, const char* table, const char* column, int64_t row, bool writing)
        : result_(blobCalls().open(db, "main", table, column, row, writing ? 1 : 0, &blob_))
    {
    }
    ~OpenBlob() { blobCalls().close(blob_); }
    OpenBlob(const OpenBlob&) = delete;
    OpenBlob& operator=(const OpenBlob&) = delete;

    int result() const { return result_; }
    sqlite3_blob* get() const { return blob_; }

private:
    sqlite3_blob* blob_ = nullptr;
    int result_;
};

}  // namespace

bool blobCallsFound()
{
    return blobCalls().found();
}

QString blobFailureText(int result)
{
    return QString::fromUtf8(blobCalls().errorText(result));
}

int writeBlob(sqlite3* db, const char* table, const char* column, int64_t row, QByteArrayView bytes)
{
    const OpenBlob blob(db, table, column, row, true);
    if (blob.result() != SQLITE_OK)
        return blob.result();
    if (blobCalls().bytes(blob.get()) != bytes.size())
        return SQLITE_MISMATCH;
    return bytes.isEmpty() ? SQLITE_OK : blobCalls().write(blob.get(), bytes.data(), int(bytes.size()), 0);
}

int runWithText(sqlite3* db, const char* sql, int64_t row, const QByteArray& utf8)
{
    sqlite3_stmt* statement = nullptr;
    int result = blobCalls().prepare(db, sql, -1, &statement, nullptr);
    if (result == SQLITE_OK)
        result = blobCalls().bindInteger(statement, 1, row);
    // A length of -1 tells SQLite that the text ends at its terminating zero, which a
    // QByteArray always has, so SQLite reads it where it lies; a text holding a zero of its
    // own is given by its length, which SQLite copies to end it.
    const int length = utf8.contains('\0') ? int(utf8.size()) : -1;
    if (result == SQLITE_OK)
        result = blobCalls().bindText(statement, 2, utf8.constData(), length, SQLITE_STATIC);
    if (result == SQLITE_OK)
        result = blobCalls().step(statement);
    if (result == SQLITE_DONE)
        result = SQLITE_OK;
    const int finalized = blobCalls().finalize(statement);
    return result == SQLITE_OK ? finalized : result;
}

StoredComparison::StoredComparison(sqlite3* db, const char* table, const char* column, int64_t row)
    : result_(blobCalls().open(db, "main", table, column, row, 0, &blob_))
{
    if (result_ == SQLITE_OK)
        storedBytes_ = blobCalls().bytes(blob_);
}

StoredComparison::~StoredComparison()
{
    blobCalls().close(blob_);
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
    result_ = length == 0 ? SQLITE_OK : blobCalls().read(blob_, stored_.data(), int(length), int(compared_));
    if (result_ == SQLITE_OK && std::memcmp(stored_.constData(), pending_.constData(), size_t(length)) != 0)
        differs_ = true;
    compared_ += length;
    pending_.resize(0);
}
