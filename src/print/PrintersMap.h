#pragma once

#include "print/PositionCorrection.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <optional>

class FileSystem;

// Printers.map in the program folder: UTF-8, one line per printer,
// "Office_Laser=paper 1.5 -2.0" (origin printable or paper, offsets across and down in mm),
// and "Preview=1" when printouts are shown before they print. A line whose first character
// is "'" is a comment; a line that cannot be read, or whose offsets lie beyond 20 mm, is
// ignored; of two lines for one printer the first counts. Rewriting keeps every other line.
// Only the first kMaxBytes of the file are read, as the program's other files are bounded; a
// map longer than that is never rewritten, so nothing past the bound is lost.
class PrintersMap {
public:
    static constexpr const char* kFileName = "Printers.map";
    static constexpr qint64 kMaxBytes = 1024 * 1024;

    // The lines of a map; a missing or unreadable file is an empty map.
    static PrintersMap parse(QIODevice& device);
    static PrintersMap read(FileSystem& files, const QString& path);

    bool preview() const;
    void setPreview(bool on);

    // The correction of a printer by its map name; none set is the default, which moves nothing.
    PositionCorrection correction(const QString& name) const;
    // False, and nothing changed, for a name that cannot stand as a line's key.
    bool setCorrection(const QString& name, const PositionCorrection& correction);

    QByteArray text() const;
    // Replaces the file whole; false when it cannot be written or was not read whole (the old
    // file stays).
    bool write(FileSystem& files, const QString& path) const;

private:
    // The index of the first readable line for the key, or -1.
    qsizetype lineOf(const QString& key) const;
    void setLine(const QString& key, const QString& line);

    QStringList lines_;
    bool complete_ = true;
};

// The message for a Printers.map that cannot be written.
QString printersMapUnwritable(const QString& path);

// The correction a line states, when the line is one of a printer.
std::optional<std::pair<QString, PositionCorrection>> parsePrinterLine(const QString& line);
// "NAME=paper 1.5 -2.0".
QString printerLine(const QString& name, const PositionCorrection& correction);
