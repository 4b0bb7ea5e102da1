#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The file in the root of a disk that keeps its title, one line.
inline const QString TitleFileName = QStringLiteral("Title.txt");

// The scan's date, "yy.m.d": two-digit year, month and day without leading zeros.
QString scanDateText(const QDate& date);

// The title line of cell 0: title + " (" + usage + " " + date + ")".
QString titleLine(const QString& title, const QString& usage, const QDate& date);

// The user's title kept in a title line: everything before the " (" in front of the first
// "残"; nothing when "残" is missing or stands at position 1 or 2.
std::optional<QString> savedTitle(const QString& line);
