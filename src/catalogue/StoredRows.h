#pragma once

#include "catalogue/DiskList.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

// What the catalogue's queries share of the stored rows' forms.

// The title a disk is shown by, in a query over "disks d": as printed, else as scanned.
inline constexpr const char* ShownTitle = "COALESCE(NULLIF(d.printed_title, ''), d.title)";

// A stored time, written as Qt's ISO date.
QDateTime dateTimeOf(const QString& text);

// The stored list's lines; nothing when it cannot be decoded or holds another number of
// lines than was counted, which it lost or gained since.
std::optional<DiskList> readableLines(const QByteArray& stored, int64_t counted);
