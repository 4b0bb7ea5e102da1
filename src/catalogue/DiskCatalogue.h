#pragma once

#include "catalogue/DiskList.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

// What a volume says about itself; a rescan of the same volume finds its entry by these.
// A file system's 128-bit UUID names its volume alone, on every computer that reads it. A
// volume that answers neither a UUID, a label nor a serial cannot be told from another on
// the same file system, so its drive letter joins what identifies it.
struct DiskIdentity {
    QString label;
    int32_t serial = 0;
    QString fileSystem;
    int64_t totalBytes = 0;
    QString driveLetter;  // used only when label and serial say nothing
    QString uuid = {};    // "0b7e…-…", lower case; empty when the file system has none

    QString key() const;
    // The key the volume had before its UUID was read, which an older entry of it holds.
    QString keyWithoutUuid() const;
    // Label and serial say nothing: volumes of one size and file system are told apart by
    // their letter alone, and two of them can share it.
    bool weak() const { return uuid.isEmpty() && label.isEmpty() && serial == 0; }
    bool weakWithoutUuid() const { return label.isEmpty() && serial == 0; }
};

struct PrintRecord;

// A disk as its last scan left it.
struct DiskRecord {
    DiskIdentity identity;
    QString title;      // the title line, cell 0
    QString usage;      // the usage box
    QDateTime scanned;
    QString drive;      // the drive letter it had, "F:"
    QString scanRoot;   // "F:\"
    int64_t diskAll = 0;
    DiskList lines;
    // The stored list could not be read: lines is empty, which says nothing of the disk.
    bool damaged = false;
    // The cells of its last print, read back with the disk; none when it was never printed.
    std::shared_ptr<const PrintRecord> lastPrint = nullptr;

    // The title that names the disk to its owner: the one last printed, else the scanned one.
    QString shownTitle() const;
};

// The cells as one label or insert printed them.
struct PrintRecord {
    QDateTime printed;
    QString sheet;
    int position = 0;
    QString kind;  // "label", "mo-case" or "cd-case"
    QStringList cells;
    QString usage;

    friend bool operator==(const PrintRecord&, const PrintRecord&) = default;
};

struct DiskSummary {
    int64_t id = 0;
    QString title;  // as last printed, else as scanned
    QDateTime scanned;
    QString drive;
    int lineCount = 0;
    bool damaged = false;  // its stored list cannot be read
    QString label = {};      // the volume's label
    QDateTime printed = {};  // its last print; null when never printed
};

// The sentence that tells the user a disk's entry can no longer be read.
QString damagedEntryText(const QString& title);

// One line of a disk that matched a search, or its title (an empty line then).
struct SearchHit {
    int64_t disk = 0;
    QString title;  // as last printed, else as scanned
    QDateTime scanned;
    QString line;
    QString parent;  // the root entry the line lies in; empty for a root entry
    // Lines of the disk matched, but its stored list cannot be read to name them.
    bool damaged = false;
    QString drive = {};
    QString label = {};
    int lineCount = 0;
    QDateTime printed = {};  // its last print; null when never printed
};

// A failure of the catalogue's file, said in one sentence for the user.
class CatalogueError : public std::runtime_error {
public:
    explicit CatalogueError(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// The record of every disk scanned and every list printed. Each write is whole or not at
// all; a failure throws CatalogueError.
class DiskCatalogue {
public:
    virtual ~DiskCatalogue() = default;

    // False for the stand-in used when no catalogue could be opened.
    virtual bool available() const = 0;
    // Replaces the disk's entry (found by its identity) or adds one; its id. The record is
    // taken whole, so that a writer lets its lines go as soon as they are stored.
    virtual int64_t recordScan(DiskRecord disk) = 0;
    // False, and nothing kept, when the catalogue has no such disk (removed meanwhile).
    virtual bool recordPrint(int64_t disk, const PrintRecord& print) = 0;
    // Titles and lines holding every word of the text, folded as foldForSearch does, titles
    // first.
    virtual QList<SearchHit> search(const QString& text, int limit) = 0;
    virtual std::optional<DiskRecord> disk(int64_t id) = 0;
    virtual QList<PrintRecord> prints(int64_t disk) = 0;
    virtual QList<DiskSummary> disks() = 0;
    virtual bool removeDisk(int64_t id) = 0;
    // The bytes the catalogue takes on disk, its journal included.
    virtual int64_t sizeBytes() = 0;
    virtual int diskCount() = 0;
    // Gives back to the file system the room removed disks left.
    virtual void compact() = 0;
};
