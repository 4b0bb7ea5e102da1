#include "startup/Trace.h"

#include "files/FileSystem.h"
#include "startup/App.h"
#include "text/LineWriter.h"

namespace {

const QString kLogName = QStringLiteral("Debug.txt");

QByteArray quotedLine(const QString& text)
{
    return cp932Line(u'"' + text + u'"');
}

}  // namespace

Trace::Trace(App& app)
    : app_(app)
{
}

void Trace::turnOn()
{
    app_.run.FlgDbg = 1;
    // Must be set before logPath() builds the path from it; from here on DbgOut has a log to add
    // to.
    logName_ = kLogName;
    app_.files.replaceFile(logPath(), quotedLine(QStringLiteral("DBG0")));
}

void Trace::DbgOut(const QString& text)
{
    // Before the first turnOn there is no log to add to.
    if (app_.run.FlgDbg == 0 || logName_.isEmpty())
        return;
    app_.files.appendToFile(logPath(), quotedLine(text));
}

QString Trace::logPath() const
{
    return app_.programFile(logName_);
}
