#pragma once

#include "base/PrintSurface.h"

#include <QString>

// How far one printer's printouts are moved: the corner the layouts' positions count from,
// and offsets across and down added to every position.
struct PositionCorrection {
    enum class Origin { Printable, Paper };
    Origin origin = Origin::Printable;
    double dx = 0;
    double dy = 0;

    bool operator==(const PositionCorrection&) const = default;
};

// Offsets beyond this many millimetres either way are no correction but a mistake.
inline constexpr double kMaxCorrectionMm = 20;

// A move in millimetres on the printable area's frame.
struct Shift {
    double x = 0;
    double y = 0;

    bool operator==(const Shift&) const = default;
};

// What every position the layouts print is moved by on a page: the offsets, and, when the
// positions count from the paper's corner, back by the printable area's corner.
Shift shiftOf(const PositionCorrection& correction, const PrintPage& page);

// The name a printer has in Printers.map: "PDF" for the PDF files made when no printer is
// installed, the queue's own name otherwise, with "queue:" before a name that could be
// taken for another line ("PDF", "Preview", or one that begins with "queue:").
QString printerMapName(const QString& queue);
