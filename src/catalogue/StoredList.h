#pragma once

#include "catalogue/DiskCatalogue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A disk's list as the catalogue keeps it, in one row: its lines as UTF-8 JSON, an array of
// [level, name] pairs, and the same lines folded for search, one to a line of UTF-8 text.
struct StoredList {
    QByteArray lines;
    QByteArray folded;
};

// Takes a list's stored bytes as they are made, a line's worth at a time.
class StoredBytesSink {
public:
    virtual ~StoredBytesSink() = default;
    virtual void take(QByteArrayView bytes) = 0;
};

// Makes the list's two stored values into the sinks, so that they can be compared with what
// is stored without being held whole.
void writeStoredList(const DiskList& lines, StoredBytesSink& json, StoredBytesSink& folded);
StoredList storedListOf(const DiskList& lines);
// The lines of a stored list; nothing when the bytes are no list of [level, name] pairs, so
// that a damaged entry is never taken for an empty disk.
std::optional<DiskList> linesOf(const QByteArray& stored);

// The positions of the folded lines that hold every one of the words (folded too, UTF-8),
// first to last, at most limit of them.
QList<int> linesHolding(const QByteArray& folded, const QList<QByteArray>& words, int limit);

// A line that a search found: its name and the root entry it lies in (empty for a root entry).
struct NamedLine {
    QString name;
    QString parent;
};

// The lines at the positions (first to last) read from the stored list in one pass, no other
// name decoded; nothing when the bytes are not in the form storedListOf writes, or hold
// another number of lines than counted.
std::optional<QList<NamedLine>> namedLines(const QByteArray& stored, const QList<int>& positions, qsizetype counted);

// The names of the root entries of a stored list, read in one pass with no other name
// decoded; nothing when the bytes are not in the form storedListOf writes, or hold another
// number of lines than counted.
std::optional<QStringList> rootNames(QByteArrayView stored, qsizetype counted);

// The root entry the line at the position lies in; empty for a root entry.
QString parentOf(const DiskList& lines, int position);
