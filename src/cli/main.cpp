#include "cli/LabelArguments.h"
#include "cli/LabelRun.h"
#include "cli/TerminalPlatform.h"
#include "base/FontNames.h"
#include "base/InstalledFonts.h"
#include "startup/ProgramFolder.h"

#include <QGuiApplication>

namespace {

QStringList argumentsAfterName(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Without the Japanese font the printouts would be garbled.
bool platformIsUsable()
{
    if (!fontIsInstalled(font::JapaneseFace)) {
        writeError(QStringLiteral("The Japanese font IPAPGothic is missing: install the package "
                                  "fonts-ipafont-gothic."));
        return false;
    }
    return true;
}

// Qt's own notes (a missing runtime folder and the like) are no message of this program:
// standard error carries only the failures a run reports.
void dropQtNotes(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        writeError(text);
}

}  // namespace

int main(int argc, char* argv[])
{
    const ParsedCommandLine parsed = parseCommandLine(argumentsAfterName(argc, argv));
    if (!parsed.request) {
        if (!parsed.error.isEmpty())
            writeError(QStringLiteral("miltena-label: ") + parsed.error);
        writeError(usageText());
        return exitStatus::Usage;
    }
    if (parsed.request->command == Command::Help) {
        writeOut(usageText());
        return exitStatus::Done;
    }
    if (parsed.request->command == Command::Version) {
        writeOut(QStringLiteral("miltena-label " MILTENA_VERSION));
        return exitStatus::Done;
    }
    // Text is measured and drawn through Qt Gui, which needs a platform; no display is.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropQtNotes);
    QGuiApplication application(argc, argv);
    if (!platformIsUsable())
        return exitStatus::Failed;
    // The window program's folder: its sheets, history, drive map and PDFs.
    const ProgramFolder folder = prepareProgramFolder(programFolderPlaces(executableFolder()));
    if (!folder.failure.isEmpty()) {
        writeError(folder.failure);
        return exitStatus::Failed;
    }
    return runRequest(*parsed.request, folder.path);
}
