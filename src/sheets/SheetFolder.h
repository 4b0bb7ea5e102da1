#pragma once

#include <QString>
#include <optional>

class App;

// Sheet files live in the program's folder as the sheet name + ".Mnt". Their names are
// matched without regard to case, because sheet files copied from FAT media come in any
// case, so "b" is the sheet of B.MNT.
inline constexpr char16_t kSheetFileSuffix[] = u".Mnt";

// The path of the sheet's file: an existing plain file of that name in any case (the exact
// spelling first), or the name + ".Mnt" as it would be created.
QString sheetFilePath(App& app, const QString& sheetName);

// The path of the existing plain file of that sheet in the program folder itself, in any
// case, or nothing: a name holding a path ("../x", "/etc/x") names no file there.
std::optional<QString> existingSheetFilePath(App& app, const QString& sheetName);

// Whether the program folder's file system takes the name of the sheet's file: most take
// 255 bytes, which 80 kanji and ".Mnt" fill to 244 in UTF-8.
bool sheetFileNameFits(App& app, const QString& sheetName);

// Whether a plain file of that sheet exists, in any case.
bool sheetFileExists(App& app, const QString& sheetName);

// Lists every plain file ending in ".Mnt" in any case into app.sheets, in directory order,
// tracing each name found.
void ListMnt(App& app);
