#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <compare>
#include <optional>

// A path on a drive as the program sees it: the drive letter and the names below its root.
// The names stay separate, so a Linux folder name holding "\" remains one name.
struct DosPath {
    QChar drive;
    QStringList names;

    // The root of a drive, "F:\" as a path.
    static DosPath root(QChar letter);
    // This path with one more name below it.
    DosPath child(const QString& name) const;
    // The DOS spelling, "F:\DATA\OLD", for showing only; never split again.
    QString toDisplayText() const;

    friend bool operator==(const DosPath&, const DosPath&) = default;
    friend bool operator<(const DosPath& left, const DosPath& right);
};

// The upper-case letter of a root text "F:\" (or "F:" when the backslash may be left out),
// any case; nothing for every other text.
std::optional<QChar> driveLetterOfRoot(const QString& root, bool backslashOptional = false);
