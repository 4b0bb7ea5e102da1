#include "drive/DiskIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

}  // namespace

DiskIds::DiskIds(const QString& root) : devDiskRoot(root) {}

QString DiskIds::labelOf(const QString& device) const
{
    return unescapeLabel(linkNaming(QStringLiteral("by-label"), device));
}

int32_t DiskIds::serialOf(const QString& device) const
{
    const QString id = linkNaming(QStringLiteral("by-uuid"), device);
    if (!isFatStyleId(id))
        return 0;
    return static_cast<int32_t>((id.left(4) + id.mid(5)).toUInt(nullptr, 16));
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
