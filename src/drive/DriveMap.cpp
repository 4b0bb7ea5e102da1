#include "drive/DriveMap.h"

#include "drive/VolumeServices.h"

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

std::optional<DriveMapEntry> parseLine(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (line.startsWith(QLatin1Char('\'')) || equals < 0)
        return std::nullopt;
    const QString key = line.left(equals).trimmed().toUpper();
    const QString value = line.mid(equals + 1).trimmed();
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
