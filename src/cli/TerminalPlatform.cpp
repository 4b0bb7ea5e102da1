#include "cli/TerminalPlatform.h"

#include <cstdio>

namespace {

void writeRaw(std::FILE* stream, const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    // Flushed on each call, so output and error lines keep their order when both share a terminal.
    std::fflush(stream);
}

void writeLine(std::FILE* stream, const QString& text)
{
    writeRaw(stream, (text + QLatin1Char('\n')).toUtf8());
}

void dropQtNotes(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        writeError(text);
}

}  // namespace

void keepQtNotesOffTerminal()
{
    qInstallMessageHandler(dropQtNotes);
}

void writeOut(const QString& text)
{
    writeLine(stdout, text);
}

void writeOutBytes(const QByteArray& bytes)
{
    writeRaw(stdout, bytes);
}

void writeError(const QString& text)
{
    writeLine(stderr, text);
}

int TerminalPlatform::MsgBox(const QString& prompt, int buttons,
                             const std::optional<QString>& title)
{
    writeError(prompt);
    failed_ = true;
    return HeadlessPlatform::MsgBox(prompt, buttons, title);
}
