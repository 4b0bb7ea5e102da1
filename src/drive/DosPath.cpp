/*
 * Builds, prints and orders drive paths as a letter plus a list of names, and recognises the text
 * of a drive root.
 */
#include "drive/DosPath.h"

DosPath DosPath::root(QChar letter)
{
    return DosPath{letter.toUpper(), {}};
}

DosPath DosPath::child(const QString& name) const
{
    DosPath path = *this;
    path.names.append(name);
    return path;
}

QString DosPath::toDisplayText() const
{
    return QString(drive) + QStringLiteral(":\\") + names.join(QLatin1Char('\\'));
}

bool operator<(const DosPath& left, const DosPath& right)
{
    if (left.drive != right.drive)
        return left.drive < right.drive;
    // Lists compare name by name, so F:\A sorts before F:\A\B, and a folder comes before what it
    // holds.
    return left.names < right.names;
}

std::optional<QChar> driveLetterOfRoot(const QString& root, bool backslashOptional)
{
    const bool withBackslash = root.size() == 3 && root[2] == QLatin1Char('\\');
    const bool withoutBackslash = backslashOptional && root.size() == 2;
    if (!withBackslash && !withoutBackslash)
        return std::nullopt;
    // Upper-casing comes before the range test, so "f:\" gives F, while a letter outside A to Z
    // gives nothing.
    const QChar letter = root[0].toUpper();
    if (root[1] != QLatin1Char(':') || letter < QLatin1Char('A') || letter > QLatin1Char('Z'))
        return std::nullopt;
    return letter;
}
