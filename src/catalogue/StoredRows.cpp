#include "catalogue/StoredRows.h"

#include "catalogue/StoredList.h"

QDateTime dateTimeOf(const QString& text)
{
    return QDateTime::fromString(text, Qt::ISODate);
}

std::optional<DiskList> readableLines(const QByteArray& stored, int64_t counted)
{
    std::optional<DiskList> lines = linesOf(stored);
    if (lines && lines->size() != counted)
        return std::nullopt;
    return lines;
}

