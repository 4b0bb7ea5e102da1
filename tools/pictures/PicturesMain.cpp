// Redraws the pictures of the README: miltena-pictures <folder>, docs/ of the source tree
// by default.

#include "Pictures.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The font the program's entry sets, so the windows look as they do in a run.
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QStringLiteral(MILTENA_SOURCE_DIR "/docs");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(folder));
        return 1;
    }
    const bool window = drawMainWindow(folder);
    const bool dialogs = drawDialogs(folder);
    const bool printouts = drawPrintouts(folder);
    const bool templates = drawTemplateChooser(folder);
    return window && dialogs && printouts && templates ? 0 : 1;
}
