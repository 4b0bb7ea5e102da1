#include "cli/TerminalPlatform.h"

#include <cstdio>

namespace {

void writeLine(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

void writeOut(const QString& text)
{
    writeLine(stdout, text);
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
