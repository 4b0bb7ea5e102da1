#include "drive/MountInfo.h"

#include "files/RegularFile.h"

#include <QFile>
#include <optional>

namespace {

// The kernel writes blanks, tabs, line ends and backslashes in paths as \ooo.
QString unescapeField(const QByteArray& field)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < field.size(); ++i) {
        bool octal = false;
        const int value = field[i] == '\\' && i + 3 < field.size()
                              ? field.mid(i + 1, 3).toInt(&octal, 8)
                              : 0;
        if (octal) {
            bytes.append(static_cast<char>(value));
            i += 3;
        } else {
            bytes.append(field[i]);
        }
    }
    return QFile::decodeName(bytes);
}

std::optional<MountEntry> parseLine(const QByteArray& line)
{
    const QList<QByteArray> fields = line.split(' ');
    const qsizetype separator = fields.indexOf(QByteArray("-"));
    // Optional fields may precede the "-", so type and source are counted from it: with "-" at
    // index 6 they are fields 7 and 8.
    if (fields.size() < 6 || separator < 6 || separator + 2 >= fields.size())
        return std::nullopt;
    MountEntry entry;
    entry.majorMinor = QString::fromLatin1(fields[2]);
    entry.root = unescapeField(fields[3]);
    entry.mountPoint = unescapeField(fields[4]);
    entry.fsType = unescapeField(fields[separator + 1]);
    entry.source = unescapeField(fields[separator + 2]);
    return entry;
}

}  // namespace

QList<MountEntry> parseMountInfo(const QByteArray& text)
{
    QList<MountEntry> mounts;
    for (const QByteArray& line : text.split('\n')) {
        if (const auto entry = parseLine(line.trimmed()))
            mounts.append(*entry);
    }
    return mounts;
}

QList<MountEntry> readMountInfo(const QString& path)
{
    const auto file = openRegularFileForReading(path);
    if (!file)
        return {};
    return parseMountInfo(file->readAll());
}

bool pathIsWithin(const QString& path, const QString& folder)
{
    // For "/" the test below would look for "//" and miss "/home".
    if (folder == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    // The added slash keeps "/mnt2" out of "/mnt".
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}
