#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the command line makes the program say before any window: `--help` or `--version` on
// standard output, or a usage error on standard error.
struct CommandLineAnswer {
    QString text;
    int status = 0;
    bool onStandardError = false;
};

// `--help` or `--version`, answered before a display is needed. `programFolder` is the
// folder the run would use, which --help names.
std::optional<CommandLineAnswer> answerCommandLine(const QStringList& arguments, const QString& version,
                                                   const QString& programFolder);

// The arguments left once the window platform has taken its own (-platform, -display,
// -style, ...): the program takes none of them, so any one is a usage error, status 2.
std::optional<CommandLineAnswer> refuseLeftArguments(const QStringList& arguments);
