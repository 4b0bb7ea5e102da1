#include "startup/History.h"

#include "files/FileSystem.h"
#include "startup/App.h"
#include "startup/DebugSwitch.h"
#include "startup/Trace.h"
#include "text/LineReader.h"
#include "text/LineWriter.h"

#include <QStringList>
#include <limits>

namespace {

constexpr int16_t kMaxHistoryCount = std::numeric_limits<int16_t>::max();

QString historyPath(const App& app)
{
    return app.programFile(QString::fromUtf16(kHistoryFileName));
}

// Takes one history line: the first is the switch, the second the sheet name.
void takeHistoryLine(App& app, const TextLine& line)
{
    if (app.run.HstCount < kMaxHistoryCount)
        ++app.run.HstCount;
    const int index = app.run.HstCount - 1;
    if (index == 0 && !line.overlong)
        setDbg(app, line.text);
    if (index == 1)
        app.run.MntName = line.overlong ? QString::fromUtf16(kDefaultSheetName) : line.text;
}

// Whether the file already holds exactly these bytes.
bool holds(FileSystem& files, const QString& path, const QByteArray& content)
{
    const auto file = files.openForReading(path);
    return file && file->size() == content.size() && file->readAll() == content;
}

}  // namespace

void readHistory(App& app)
{
    app.run.FlgDbg = 0;
    app.run.HstCount = 0;
    app.run.MntName = QString::fromUtf16(kDefaultSheetName);
    const auto file = app.files.openForReading(historyPath(app));
    if (!file)
        return;
    LineReader reader(*file);
    while (const auto line = reader.next())
        takeHistoryLine(app, *line);
    if (app.run.HstCount == 1)
        app.run.MntName.clear();
}

void WriteX(App& app)
{
    app.trace().DbgOut(QStringLiteral("**** Enter WriteX ****"));
    QStringList lines;
    if (app.run.HstCount >= 1)
        lines.append(app.run.FlgDbg == 1 ? QStringLiteral("DBG=ON") : QStringLiteral("'DBG=ON"));
    if (app.run.HstCount >= 2)
        lines.append(app.run.MntName);
    // A history that already holds these lines stays as it is: rewriting it would change
    // nothing on the disk but cost a sync to it at every printout.
    const QByteArray content = cp932Lines(lines);
    if (!holds(app.files, historyPath(app), content) && !app.files.replaceFile(historyPath(app), content))
        return;
    app.trace().DbgOut(QStringLiteral("**** Exit WriteX ****"));
}
