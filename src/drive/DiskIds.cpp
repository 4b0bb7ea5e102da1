#include "drive/DiskIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <blkid.h>
#include <sys/stat.h>

namespace {

bool isAsciiHexDigit(QChar ch)
{
    const char16_t c = ch.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// udev writes unsafe characters of a label as \xHH.
QString unescapeLabel(const QString& name)
{
    QByteArray bytes;
    const QByteArray raw = QFile::encodeName(name);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        bool hex = false;
        const int value = raw.mid(i, 2) == "\\x" ? raw.mid(i + 2, 2).toInt(&hex, 16) : 0;
        if (hex && i + 3 < raw.size()) {
            bytes.append(static_cast<char>(value));
            i += 3;
        } else {
            bytes.append(raw[i]);
        }
    }
    return QString::fromUtf8(bytes);
}

// A FAT-style volume id, "0123-ABCD": four hexadecimal digits, a hyphen, four more. Checked
// by hand, as a regular expression would load and compile PCRE2 at the first scan of a disk.
bool isFatStyleId(const QString& id)
{
    if (id.size() != 9 || id[4] != QLatin1Char('-'))
        return false;
    for (qsizetype i = 0; i < id.size(); ++i) {
        if (i != 4 && !isAsciiHexDigit(id[i]))
            return false;
    }
    return true;
}

// A 128-bit UUID as blkid and udev write it: 8-4-4-4-12 hexadecimal digits.
bool isLongUuid(const QString& id)
{
    if (id.size() != 36)
        return false;
    for (qsizetype i = 0; i < id.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? id[i] != QLatin1Char('-') : !isAsciiHexDigit(id[i]))
            return false;
    }
    return true;
}

// What the volume's own superblock says of itself.
struct ProbedIds {
    QString label;
    QString uuid;
};

// Only a device, or an image file mounted as one, is read; a network share's source is not.
bool isReadableVolume(const QByteArray& path)
{
    struct stat info {};
    return stat(path.constData(), &info) == 0 && (S_ISBLK(info.st_mode) || S_ISREG(info.st_mode));
}

ProbedIds probedIds(const QString& device)
{
    const QByteArray path = QFile::encodeName(device);
    if (!device.startsWith(QLatin1Char('/')) || !isReadableVolume(path))
        return {};
    blkid_probe probe = blkid_new_probe_from_filename(path.constData());
    if (!probe)
        return {};
    blkid_probe_enable_superblocks(probe, 1);
    blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_LABEL | BLKID_SUBLKS_UUID);
    ProbedIds ids;
    if (blkid_do_safeprobe(probe) == 0) {
        const char* value = nullptr;
        if (blkid_probe_lookup_value(probe, "LABEL", &value, nullptr) == 0)
            ids.label = QString::fromUtf8(value);
        if (blkid_probe_lookup_value(probe, "UUID", &value, nullptr) == 0)
            ids.uuid = QString::fromUtf8(value);
    }
    blkid_free_probe(probe);
    return ids;
}

}  // namespace

DiskIds::DiskIds(const QString& root) : devDiskRoot(root) {}

QString DiskIds::labelOf(const QString& device) const
{
    const QString link = linkNaming(QStringLiteral("by-label"), device);
    return link.isEmpty() ? probedIds(device).label : unescapeLabel(link);
}

int32_t DiskIds::serialOf(const QString& device) const
{
    QString id = linkNaming(QStringLiteral("by-uuid"), device);
    if (id.isEmpty())
        id = probedIds(device).uuid;
    if (!isFatStyleId(id))
        return 0;
    return static_cast<int32_t>((id.left(4) + id.mid(5)).toUInt(nullptr, 16));
}

QString DiskIds::uuidOf(const QString& device) const
{
    QString id = linkNaming(QStringLiteral("by-uuid"), device);
    if (id.isEmpty())
        id = probedIds(device).uuid;
    return isLongUuid(id) ? id.toLower() : QString();
}

QString DiskIds::linkNaming(const QString& folder, const QString& device) const
{
    const QString deviceName = QFileInfo(device).fileName();
    if (!device.startsWith(QLatin1String("/dev/")) || deviceName.isEmpty())
        return {};
    const QDir links(devDiskRoot + QLatin1Char('/') + folder);
    for (const QFileInfo& link :
         links.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (link.isSymLink() && QFileInfo(link.symLinkTarget()).fileName() == deviceName)
            return link.fileName();
    }
    return {};
}
