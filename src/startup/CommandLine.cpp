/*
 * Matches the arguments against the informational switches and hands back the text with its exit
 * status; the caller does the printing. An empty result means the run goes on.
 */
#include "startup/CommandLine.h"

namespace {

QString helpText(const QString& programFolder)
{
    return QStringLiteral(
               "Usage: miltena-print [--help | --version]\n"
               "\n"
               "ミルテナプリント lists the folders of a disk and prints them on a sticker label\n"
               "or as an MO-case or CD-case insert. It takes no options: everything is chosen\n"
               "in its windows.\n"
               "\n"
               "  --help     show this text and the program folder, then end\n"
               "  --version  show the version, then end\n"
               "\n"
               "Program folder (history Kelvo.hst, sheets *.Mnt, Debug.txt, Drives.map, PDFs):\n"
               "  %1\n")
        .arg(programFolder);
}

}  // namespace

std::optional<CommandLineAnswer> answerCommandLine(const QStringList& arguments, const QString& version,
                                                   const QString& programFolder)
{
    // mid(1) drops the program's own name and is empty when nothing follows it. The first match
    // wins, so "--version --help" answers with the version; an argument matching neither is passed
    // over without complaint.
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h"))
            return CommandLineAnswer{helpText(programFolder), 0};
        if (argument == QStringLiteral("--version"))
            return CommandLineAnswer{QStringLiteral("miltena-print %1\n").arg(version), 0};
    }
    return std::nullopt;
}
