#include "drive/DriveMap.h"

#include "drive/VolumeCalls.h"
#include "files/RegularFile.h"
#include "text/KeyValueLine.h"
#include "text/MapLines.h"

#include <QBuffer>
#include <QDir>
#include <algorithm>
#include <optional>

namespace {

std::optional<int32_t> typeOfWord(const QString& word)
{
    static constexpr struct {
        const char* word;
        int32_t type;
    } words[] = {
        {"removable", driveType::Removable}, {"fixed", driveType::Fixed},
        {"remote", driveType::Remote},       {"cdrom", driveType::CdRom},
        {"ramdisk", driveType::RamDisk},
    };
    for (const auto& known : words) {
        // The match is case-sensitive: "Fixed" is an unknown word and drops its line, although the
        // letter before it may be lower case.
        if (word == QLatin1String(known.word))
            return known.type;
    }
    return std::nullopt;
}

// The map shares the key = value grammar of the program's other files; a Linux editor may
// leave tabs, so around the key and value and between the type and the folder they count
// as blanks too.
std::optional<DriveMapEntry> parseLine(const QString& line)
{
    const auto pair = parseKeyValue(line.trimmed());
    if (!pair)
        return std::nullopt;
    const QString key = pair->key.trimmed().toUpper();
    const QString value = pair->value.trimmed();
    const auto blank = std::find_if(value.begin(), value.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
    if (key.size() != 1 || key[0] < QLatin1Char('A') || key[0] > QLatin1Char('Z') || blank == value.end())
        return std::nullopt;
    // Only the first blank splits, so a folder may hold blanks itself. In "removable
    // /home/me/usb-copy" the blank is at index 9: the first 9 characters are the type, and the
    // folder starts at 10.
    const qsizetype typeEnd = blank - value.begin();
    const auto type = typeOfWord(value.left(typeEnd));
    const QString folder = value.mid(typeEnd + 1).trimmed();
    if (!type || !QDir::isAbsolutePath(folder))
        return std::nullopt;
    return DriveMapEntry{key[0], *type, folder};
}

// A letter given twice keeps its first line.
void addLine(QList<DriveMapEntry>& entries, const QString& line)
{
    const auto entry = parseLine(line);
    if (!entry)
        return;
    const bool given = std::any_of(entries.begin(), entries.end(),
                                   [&](const DriveMapEntry& known) { return known.letter == entry->letter; });
    if (!given)
        entries.append(*entry);
}

}  // namespace

QList<DriveMapEntry> parseDriveMap(const QByteArray& text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return readDriveMapLines(buffer);
}

QList<DriveMapEntry> readDriveMapLines(QIODevice& device)
{
    QList<DriveMapEntry> entries;
    readMapLines(device, [&entries](const QString& line) { addLine(entries, line); });
    return entries;
}

QList<DriveMapEntry> readDriveMap(const QString& programFolder)
{
    const auto file = openRegularFileForReading(QDir(programFolder).filePath(QStringLiteral("Drives.map")));
    if (!file)
        return {};
    return readDriveMapLines(*file);
}
