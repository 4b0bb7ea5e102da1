#include "startup/CommandLine.h"

namespace {

const QString kUsage = QStringLiteral("Usage: miltena-print [--help | --version] [Qt options]\n");

QString helpText(const QString& programFolder)
{
    return kUsage
        + QStringLiteral(
               "\n"
               "ミルテナプリント lists the folders of a disk and prints them on a sticker label\n"
               "or as an MO-case or CD-case insert. It takes no options of its own beyond these:\n"
               "everything is chosen in its windows. Qt's own options (-platform, -display,\n"
               "-style, ...) are taken as Qt takes them.\n"
               "\n"
               "  --help     show this text and the program folder, then end\n"
               "  --version  show the version, then end\n"
               "\n"
               "Program folder:\n"
               "  %1\n"
               "It keeps:\n"
               "  Kelvo.hst     the history: the debug switch and the sheet last printed on\n"
               "  *.Mnt         one label sheet a file\n"
               "  Printers.map  each printer's position correction, and the preview switch\n"
               "  Drives.map    drive letters pinned to folders\n"
               "  Catalogue.db  the disk catalogue of every scan (a damaged one is kept aside\n"
               "                as Catalogue.db-corrupt-YYYYMMDD)\n"
               "  Debug.txt     the trace, written while the debug switch is on\n"
               "  Print-YYYYMMDD-HHMMSS.pdf  printouts saved while no printer is installed\n"
               "F9 saves the title line in Title.txt at the root of a removable disk.\n")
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

std::optional<CommandLineAnswer> refuseLeftArguments(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return std::nullopt;
    const QString& first = arguments[1];
    const QString reason = first.startsWith(QLatin1Char('-'))
                               ? QStringLiteral("unknown option %1").arg(first)
                               : QStringLiteral("unexpected argument %1: the program opens no files, "
                                                "everything is chosen in its windows").arg(first);
    return CommandLineAnswer{QStringLiteral("miltena-print: %1\n").arg(reason) + kUsage
                                 + QStringLiteral("miltena-print --help says more.\n"),
                             2, true};
}
