#include "cli/LabelArguments.h"
#include "cli/LabelRun.h"
#include "cli/TerminalPlatform.h"
#include "startup/ProgramFolder.h"

namespace {

QStringList argumentsAfterName(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

}  // namespace

int main(int argc, char* argv[])
{
    keepQtNotesOffTerminal();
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
    // The window program's folder: its sheets, history, drive map and PDFs.
    const ProgramFolder folder = prepareProgramFolder(programFolderPlaces(executableFolder()));
    if (!folder.failure.isEmpty()) {
        writeError(folder.failure);
        return exitStatus::Failed;
    }
    return runRequest(*parsed.request, folder.path, argc, argv);
}
