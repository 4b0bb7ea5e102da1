#include "LabelProgram.h"

#include "support/SuppliedFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>

namespace {

const QString BuiltProgram = QStringLiteral(MILTENA_APP_DIR "/miltena-label");
// The modules of the printouts, of their print queues and of the catalogue on a server,
// which the program finds in its own folder.
const QString Modules[] = {QStringLiteral("miltena-label-printouts.so"), QStringLiteral("miltena-label-queues.so"),
                           QStringLiteral("miltena-catalogue-server.so")};

}  // namespace

LabelProgram::LabelProgram(Layout layout) : environment(QProcessEnvironment::systemEnvironment())
{
    const QString programFolder = layout == Portable ? QString() : QStringLiteral("bin/");
    const QString supplied = layout == Portable ? QString() : QStringLiteral("share/miltena-print");
    folder.makeFolder(programFolder.isEmpty() ? QStringLiteral(".") : programFolder);
    folder.makeFolder(supplied.isEmpty() ? QStringLiteral(".") : supplied);
    copySuppliedFiles(folder.filePath(supplied));
    program_ = folder.filePath(programFolder + QStringLiteral("miltena-label"));
    if (!QFile::copy(BuiltProgram, program_))
        throw std::runtime_error("cannot copy miltena-label");
    for (const QString& module : Modules) {
        if (!QFile::copy(QStringLiteral(MILTENA_APP_DIR "/") + module, folder.filePath(programFolder + module)))
            throw std::runtime_error("cannot copy " + module.toStdString());
    }
    if (layout == System) {
        environment.insert(QStringLiteral("HOME"), folder.filePath(QStringLiteral("home")));
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
    }
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // No print server answers at this socket, so no queue is known.
    environment.insert(QStringLiteral("CUPS_SERVER"), folder.filePath(QStringLiteral("no-cups.sock")));
}

QString LabelProgram::program() const
{
    return program_;
}

LabelRun LabelProgram::run(const QStringList& arguments, User user) const
{
    ProcessCall call{.program = program(), .arguments = arguments, .environment = environment,
                     .workingFolder = folder.path()};
    if (user == Nobody) {
        call.program = QStringLiteral("setpriv");
        call.arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", program()} + arguments;
    }
    return runProcess(call);
}

QStringList loadedLibraries(const LabelRun& run)
{
    QStringList libraries;
    const QRegularExpression loaded(QStringLiteral("file=(\\S+) +\\[0\\]; +(needed|dynamically loaded) by"));
    for (QRegularExpressionMatchIterator it = loaded.globalMatch(run.errText()); it.hasNext();)
        libraries.append(QFileInfo(it.next().captured(1)).fileName());
    return libraries;
}
