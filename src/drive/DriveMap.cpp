#include "drive/DriveMap.h"

#include "drive/VolumeServices.h"
#include "text/KeyValueLine.h"

#include <QDir>
#include <QFile>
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
        if (word == QLatin1String(known.word))
            return known.type;
    }
    return std::nullopt;
}

// The map shares the key = value grammar of the program's other files; a Linux editor may
// leave tabs, so they count as blanks here too.
std::optional<DriveMapEntry> parseLine(const QString& line)
{
    const auto pair = parseKeyValue(line);
    if (!pair)
        return std::nullopt;
    const QString key = pair->key.trimmed().toUpper();
    const QString value = pair->value.trimmed();
    const qsizetype blank = value.indexOf(QLatin1Char(' '));
    if (key.size() != 1 || key[0] < QLatin1Char('A') || key[0] > QLatin1Char('Z') || blank < 0)
        return std::nullopt;
    const auto type = typeOfWord(value.left(blank));
    const QString folder = value.mid(blank + 1).trimmed();
    if (!type || !QDir::isAbsolutePath(folder))
        return std::nullopt;
    return DriveMapEntry{key[0], *type, folder};
}

}  // namespace

QList<DriveMapEntry> parseDriveMap(const QByteArray& text)
{
    QList<DriveMapEntry> entries;
    for (const QByteArray& line : text.split('\n')) {
        QByteArray content = line;
        if (content.endsWith('\r'))
            content.chop(1);
        if (const auto entry = parseLine(QString::fromUtf8(content)))
            entries.append(*entry);
    }
    return entries;
}

QList<DriveMapEntry> readDriveMap(const QString& programFolder)
{
    QFile file(QDir(programFolder).filePath(QStringLiteral("Drives.map")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseDriveMap(file.readAll());
}
