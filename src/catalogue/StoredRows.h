#pragma once

#include "catalogue/DiskCatalogue.h"
#include "catalogue/DiskList.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

// What the catalogue's queries share of the stored rows' forms.

// The title a disk is shown by, in a query over "disks d": as printed, else as scanned.
inline constexpr const char* ShownTitle = "COALESCE(NULLIF(d.printed_title, ''), d.title)";

// A stored time, written as Qt's ISO date.
QDateTime dateTimeOf(const QString& text);

// The columns a disk is read by, in a query over "disks d" joined to its list "l".
inline constexpr const char* DiskColumns = "d.label, d.serial, d.file_system, d.total_bytes, d.title, d.usage,"
                                           " d.scanned, d.drive, d.scan_root, d.disk_all, l.lines, d.line_count, d.uuid";

// The disk of one row of DiskColumns, its columns read through text and integer and its list
// given; a list that cannot be read leaves the disk damaged. Its prints are the caller's to add.
DiskRecord diskOfColumns(const std::function<QString(int)>& text, const std::function<int64_t(int)>& integer,
                         const QByteArray& lines);

// The stored list's lines; nothing when it cannot be decoded or holds another number of
// lines than was counted, which it lost or gained since.
std::optional<DiskList> readableLines(const QByteArray& stored, int64_t counted);

// A print's cells as they are stored, a JSON array of texts, and read back.
QString cellsText(const QStringList& cells);
QStringList cellsOf(const QString& text);
// The cells of an array that is already read, as a write kept for the server holds them.
QStringList cellsOf(const QJsonArray& array);

// A list's root entries.
QStringList rootsOf(const DiskList& lines);

// Only the root entries read out of a stored list, so telling disks apart costs their names,
// not the decoding of the whole list beside the scan's own; nothing when it cannot be read.
std::optional<QStringList> storedRootsOf(QByteArrayView stored, int64_t counted);

// Whether two lists are of one disk: half of the root entries of the one with fewer are in
// the other. A disk's root changes little from scan to scan; another disk's is another.
bool sameDiskByRoots(const QStringList& stored, const QStringList& scanned);

// A LIKE pattern that finds the text anywhere, its own % and _ taken literally.
QString containsPattern(const QString& text);

// Appends the hits of one disk's lines at the positions, read out of its stored list, the
// disk's part taken from ofDisk; matches that cannot be named are one hit of the damaged disk.
void appendLineHits(QList<SearchHit>& hits, const SearchHit& ofDisk, const QList<int>& positions,
                    const QByteArray& stored);

// The entry a scan of the identity and lines replaces (0 for none) and the key its entry goes
// by: the one its key names, else, for a volume whose UUID is read, the one it had before (by
// the key it had then). A weak identity's entry is the one of its key whose list is of the
// same disk, so a different disk never replaces one; a new disk of a weak key that another
// disk holds gets the first numbered key that none has. The catalogue answers through exact
// (an entry by key) and weak (an entry of a weak key whose list is of the lines' disk).
struct EntryFound {
    int64_t id = 0;
    QString key;
};
EntryFound entryFor(const DiskIdentity& identity, const DiskList& lines,
                    const std::function<int64_t(const QString&)>& exact,
                    const std::function<int64_t(const QString&, const DiskList&)>& weak);

// Runs the work between begin and COMMIT, each statement run by `statement`; any failure
// rolls it back and goes on to the caller. A failed statement may have ended the transaction
// already; the rollback's own failure then says nothing new.
void inTransaction(const std::function<void(const char*)>& statement, const char* begin,
                   const std::function<void()>& work);
