#include "catalogue/DiskCatalogue.h"

QString DiskIdentity::key() const
{
    if (!uuid.isEmpty())
        return QStringLiteral("uuid") + QChar(0x1F) + uuid.toLower();
    return keyWithoutUuid();
}

QString DiskIdentity::keyWithoutUuid() const
{
    return QStringList{label, QString::number(uint32_t(serial), 16), fileSystem,
                       QString::number(totalBytes), weakWithoutUuid() ? driveLetter.toUpper() : QString()}
        .join(QChar(0x1F));
}

QString damagedEntryText(const QString& title)
{
    return QStringLiteral("目録の「%1」の一覧は壊れていて読めません。").arg(title);
}

QString DiskRecord::shownTitle() const
{
    const QString printed = lastPrint ? lastPrint->cells.value(0) : QString();
    return printed.trimmed().isEmpty() ? title : printed;
}
