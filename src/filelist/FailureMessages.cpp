/*
 * Turns failure numbers into message text; both messages write the number through one helper, and
 * the general one alone adds the hint about the medium.
 */
#include "filelist/FailureMessages.h"

#include "base/Failure.h"

QString failureNumberText(int number)
{
    // A minus sign takes the place of the space: 71 becomes " 71" and -5 stays "-5".
    const QString digits = QString::number(number);
    return number >= 0 ? QLatin1Char(' ') + digits : digits;
}

bool isMediaNotReady(int number)
{
    return number == failure::DeviceUnavailable || number == failure::DiskNotReady
           || number == failure::PathNotFound;
}

QString errorMessage(int number)
{
    QString text = QStringLiteral("Error #") + failureNumberText(number);
    if (isMediaNotReady(number))
        text += QStringLiteral("  Media Not Ready");
    return text;
}

QString cannotWriteMessage(int number)
{
    return QStringLiteral("書き込みできません (Error #") + failureNumberText(number)
           + QLatin1Char(')');
}
