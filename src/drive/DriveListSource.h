#pragma once

#include <QString>
#include <QStringList>

// What the main window's drive list shows and where it starts. The main window is given one
// as it is made, so a window without it cannot be built.
class DriveListSource {
public:
    virtual ~DriveListSource() = default;

    // The entries as the list opens, "c: [LABEL]".
    virtual QStringList entries() = 0;
    // The drive the list starts at, "c:"; none when no listed drive holds the program.
    virtual QString ownDrive() = 0;
};
