#pragma once

#include <QString>
#include <QStringList>

class App;

// Reads the sheet's file line by line into app.mntPara through setPara; false, with
// nothing changed, when the file cannot be opened (missing, a folder, unreadable).
bool ReadMnt(App& app, const QString& name);

// The lines WriteMnt writes: "DBG=ON" first while the trace is on, then key=value for
// the eight keys in ParaKey order.
QStringList sheetFileLines(const App& app);

// Creates or replaces whole the file of the sheet app.run.MntName; a failure leaves the
// old file, gives no message and returns false, so the caller can tell the user.
bool WriteMnt(App& app);

// Drops the used labels the store keeps for app.run.MntName when they were marked on
// another grid than the record's.
void forgetMarksOfOtherGrid(App& app);
