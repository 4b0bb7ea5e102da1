#pragma once

#include <QIODevice>
#include <QString>
#include <functional>

// Reads the lines of a UTF-8 map file (Drives.map, Printers.map) a piece at a time: a line
// ends at LF, a CR before it is dropped, a last line without an end is read. A line longer
// than LineReader::kMaxLineBytes is passed over whole, so no cut value is ever taken.
void readMapLines(QIODevice& device, const std::function<void(const QString& line)>& take);
