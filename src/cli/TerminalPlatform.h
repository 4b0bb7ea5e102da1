#pragma once

#include "base/Platform.h"

// The platform of the command line: what a window would show in a message box goes to
// standard error, and any such message makes the run a failure. Questions get the answer
// that changes nothing, so a missing medium is reported once, not retried.
class TerminalPlatform : public HeadlessPlatform {
public:
    int MsgBox(const QString& prompt, int buttons = mb::OKOnly,
               const std::optional<QString>& title = std::nullopt) override;

    bool failed() const { return failed_; }

private:
    bool failed_ = false;
};

// A text on standard output or standard error, in UTF-8 and ended by a line feed.
void writeOut(const QString& text);
void writeError(const QString& text);
// Bytes on standard output as they are.
void writeOutBytes(const QByteArray& bytes);

// Qt's own notes (a missing runtime folder and the like) are no message of this program:
// standard error carries only the failures a run reports.
void keepQtNotesOffTerminal();
