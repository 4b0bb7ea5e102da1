#pragma once

#include <QString>

class App;

// One line of a sheet file: may set one field of app.mntPara or turn the trace on.
// app.ParaKey must be filled first.
void setPara(App& app, const QString& Str1);
