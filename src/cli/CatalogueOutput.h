#pragma once

#include "catalogue/DiskCatalogue.h"
#include "cli/LabelArguments.h"

#include <QByteArray>
#include <QList>

// The hits of find: text has one line a hit, its fields (disk, title, scan date, line,
// parent folder) between tabs; csv a header row, then one record a hit, ended by CR LF;
// json an array of objects.
QByteArray hitsAs(ListFormat format, const QList<SearchHit>& hits);
// The disks of catalogue list, with the fields id, title, scanned, drive and lines.
QByteArray disksAs(ListFormat format, const QList<DiskSummary>& disks);
