#include "drive/DiskIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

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

}  // namespace

DiskIds::DiskIds(const QString& root) : devDiskRoot(root) {}

QString DiskIds::labelOf(const QString& device) const
{
    return unescapeLabel(linkNaming(QStringLiteral("by-label"), device));
}

int32_t DiskIds::serialOf(const QString& device) const
{
    static const QRegularExpression fatId(QStringLiteral("^([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})$"));
    const QRegularExpressionMatch match =
        fatId.match(linkNaming(QStringLiteral("by-uuid"), device));
    if (!match.hasMatch())
        return 0;
    return static_cast<int32_t>((match.captured(1) + match.captured(2)).toUInt(nullptr, 16));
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
