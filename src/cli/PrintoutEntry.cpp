#include "base/FontNames.h"
#include "base/InstalledFonts.h"
#include "cli/ExitStatus.h"
#include "cli/PrintoutModule.h"
#include "cli/PrintoutPlatform.h"
#include "cli/PrintoutRun.h"
#include "cli/TerminalPlatform.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Without the Japanese font the printouts would be garbled.
bool fontsAreUsable()
{
    if (!fontIsInstalled(font::JapaneseFace)) {
        writeError(QStringLiteral("The Japanese font IPAPGothic is missing: install the package "
                                  "fonts-ipafont-gothic."));
        return false;
    }
    return true;
}

// Ends the command once the run is over: everything it writes is closed by then, and what
// is left, Qt Gui taking down its platform, its font database and fontconfig's
// configuration, leaves nothing behind but cost the command over a millisecond.
[[noreturn]] void endCommand(int status)
{
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace

// The printouts module's one entry; the program finds it by name.
extern "C" Q_DECL_EXPORT int miltena_label_printout(const Request& request, const QString& programFolder,
                                                    int argc, char* argv[])
{
    // Text is measured and drawn through Qt Gui, which needs a platform; no display is.
    installPrintoutPlatform();
    QGuiApplication application(argc, argv);
    endCommand(fontsAreUsable() ? runPrintout(request, programFolder) : exitStatus::Failed);
}

static_assert(std::is_same_v<decltype(&miltena_label_printout), RunPrintout>);
