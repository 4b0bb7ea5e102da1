#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

struct PaperSize {
    QString name;
    double widthMm = 0;
    double heightMm = 0;
};

// The paper sizes list of the template library, by paper id ("A4" → "A4", 210 × 297).
// Entries with a malformed size are left out.
using PaperSizes = QHash<QString, PaperSize>;
PaperSizes readPaperSizes(const QByteArray& xml);
