#pragma once

#include <QString>

class App;

// The trace log: while the debug flag is on, each trace point adds one quoted line to
// Debug.txt in the program's folder.
class Trace {
public:
    explicit Trace(App& app);

    // Turns the debug flag on and starts the log anew with the line "DBG0".
    void turnOn();
    // Appends the text as one quoted line while the flag is on. The file is opened and
    // closed for each line; a line that cannot be written is lost, the trace goes on.
    void DbgOut(const QString& text);

    // The log's file name; empty until the trace is first turned on.
    QString logName() const { return logName_; }

private:
    QString logPath() const;

    App& app_;
    QString logName_;
};
