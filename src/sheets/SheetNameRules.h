#pragma once

#include <QString>
#include <optional>

// A sheet name is written into the history as CP932 text on a line of its own and read back
// as the name of a file in the program folder, so only a name that survives both can be kept.
struct SheetNameRefusal {
    QString message;
    bool exclamation;  // the message box's icon
};

// Why a name typed in the name dialog (already folded to CP932's code points) cannot name a
// sheet: one of the eleven forbidden characters, a control character, or a character
// CP932 cannot hold. Nothing when it can.
std::optional<SheetNameRefusal> typedNameRefusal(const QString& name);

// Why a sheet file found in the program folder cannot become the current sheet: its name
// holds a control character, or a character the history could not give back.
std::optional<SheetNameRefusal> listedNameRefusal(const QString& name);
