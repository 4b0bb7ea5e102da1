/*
 * Composes the title line from title, usage and date, and cuts the user's title back out of such a
 * line.
 */
#include "filelist/TitleLine.h"

QString scanDateText(const QDate& date)
{
    return QStringLiteral("%1.%2.%3")
        .arg(date.year() % 100, 2, 10, QLatin1Char('0'))
        .arg(date.month())
        .arg(date.day());
}

QString titleLine(const QString& title, const QString& usage, const QDate& date)
{
    return title + QStringLiteral(" (") + usage + QLatin1Char(' ') + scanDateText(date)
           + QLatin1Char(')');
}

std::optional<QString> savedTitle(const QString& line)
{
    // Positions count from 1, as the title file's rule is stated.
    const qsizetype position = line.indexOf(QStringLiteral("残")) + 1;
    if (position <= 2)
        return std::nullopt;
    // Drops " (" as well: in "ABC (残 5KB" the mark is at position 6, leaving 3 characters, "ABC".
    return line.left(position - 3);
}
