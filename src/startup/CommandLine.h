#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What `--help` or `--version` prints; both leave before any window or display is needed.
// Other arguments are the window platform's own and left to it.
struct CommandLineAnswer {
    QString text;
    int status = 0;
};

// `programFolder` is the folder the run would use, which --help names.
std::optional<CommandLineAnswer> answerCommandLine(const QStringList& arguments, const QString& version,
                                                   const QString& programFolder);
