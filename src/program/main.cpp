#include "mainwin/tk/PanelCacheStyle.h"
#include "mainwin/tk/Ui.h"
#include "base/FontNames.h"
#include "base/InstalledFonts.h"
#include "print/PrintQueueModule.h"
#include "startup/App.h"
#include "program/Startup.h"
#include "program/SystemServices.h"
#include "startup/CommandLine.h"
#include "startup/DesktopSession.h"
#include "startup/ProgramFolder.h"
#include "startup/UserLocale.h"
#include "mainwin/Form1.h"
#include "windows/AppWindows.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <cstdio>
#include <cstring>

namespace {

// Message boxes say はい／いいえ／再試行／キャンセル, as Japanese users expect.
void loadJapaneseButtons(QApplication& application, QTranslator& translator)
{
    if (translator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&translator);
}

// Said in a box and on standard error too: without a font the box shows only empty boxes,
// and a terminal still shows the text.
void reportUnusablePlatform(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    QMessageBox::critical(nullptr, tk::applicationTitle, text);
}

// Without the Japanese font every window would be garbled, so the program says what is
// missing instead.
bool platformIsUsable()
{
    if (!fontIsInstalled(font::JapaneseFace)) {
        reportUnusablePlatform(QStringLiteral("The Japanese font IPAPGothic is missing: install "
                                              "the package fonts-ipafont-gothic."));
        return false;
    }
    return true;
}

QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int say(const CommandLineAnswer& answer)
{
    std::FILE* stream = answer.onStandardError ? stderr : stdout;
    std::fputs(answer.text.toLocal8Bit().constData(), stream);
    return answer.status;
}

// The program folder of this run, made and seeded; empty (after a message) when it cannot be.
QString readyProgramFolder(const ProgramFolderPlaces& places)
{
    const ProgramFolder folder = prepareProgramFolder(places);
    if (folder.failure.isEmpty())
        return folder.path;
    std::fprintf(stderr, "miltena-print: %s\n", qPrintable(folder.failure));
    QMessageBox::critical(nullptr, tk::applicationTitle, folder.failure);
    return {};
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[1], DefaultQueueOption) == 0)
        return writeDefaultQueueOf(argv[2]);
    const ProgramFolderPlaces places = programFolderPlaces(executableFolder());
    if (const auto answer = answerCommandLine(argumentsOf(argc, argv), QStringLiteral(MILTENA_VERSION),
                                              programFolderPath(places)))
        return say(*answer);
    useUserLocaleInUtf8();
    preferX11OnWayland();
    holdMessagesUntilDisplay();
    // Qt takes its own options out of argc and argv; what it leaves is not the program's.
    QApplication application(argc, argv);
    QApplication::setStyle(new tk::PanelCacheStyle);
    releaseHeldMessages();
    if (const auto refusal = refuseLeftArguments(argumentsOf(argc, argv)))
        return say(*refusal);
    setDesktopIdentity();
    QTranslator translator;
    loadJapaneseButtons(application, translator);
    if (!platformIsUsable())
        return 1;
    application.setFont(QFont(font::JapaneseFace, 9));

    const QString programFolder = readyProgramFolder(places);
    if (programFolder.isEmpty())
        return 1;

    tk::Ui ui;
    SystemServices system(programFolder, ui);
    App app(system.services());
    // A refusal (a narrow screen, a missing sheet file) is no success.
    if (!startProgram(app))
        return 1;
    if (QWidget* window = windowsOf(app).form1().window())
        system.askDefaultQueueAfterFirstPaint(*window);
    return application.exec();
}
