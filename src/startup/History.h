#pragma once

#include <QString>

class App;

// The history file Kelvo.hst in the program's folder: the debug switch line, then the
// name of the current sheet.
inline constexpr char16_t kHistoryFileName[] = u"Kelvo.hst";
inline constexpr char16_t kDefaultSheetName[] = u"Q7-40916";

// Start-up's reading of the history: sets FlgDbg (through setDbg for the first line),
// HstCount and MntName. A missing or unreadable file means the default sheet, trace off.
// HstCount stops at 32767, the largest count it holds; further lines are read and ignored.
// An overlong first line is no switch line, and an overlong second line names no sheet
// (the default sheet is used); both still count as lines.
void readHistory(App& app);

// Writes the switch line and the sheet name back, as many of the two as start-up read.
// The file is replaced whole; a failed write leaves the old file and ends silently.
void WriteX(App& app);
