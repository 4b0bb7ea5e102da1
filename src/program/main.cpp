#include "mainwin/tk/Ui.h"
#include "base/FontNames.h"
#include "startup/App.h"
#include "program/Startup.h"
#include "program/SystemServices.h"
#include "text/Cp932.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

namespace {

// Message boxes say はい／いいえ／再試行／キャンセル, as Japanese users expect.
void loadJapaneseButtons(QApplication& application, QTranslator& translator)
{
    if (translator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&translator);
}

// Without the code page or the Japanese font every file or window would be garbled, so the
// program says what is missing instead.
bool platformIsUsable()
{
    if (!cp932Available()) {
        QMessageBox::critical(nullptr, tk::applicationTitle,
                              QStringLiteral("This Qt cannot convert Shift-JIS (windows-31j): "
                                             "install a Qt built with ICU."));
        return false;
    }
    if (!QFontDatabase::families().contains(font::JapaneseFace)) {
        QMessageBox::critical(nullptr, tk::applicationTitle,
                              QStringLiteral("The Japanese font IPAPGothic is missing: install "
                                             "the package fonts-ipafont-gothic."));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QTranslator translator;
    loadJapaneseButtons(application, translator);
    if (!platformIsUsable())
        return 1;
    application.setFont(QFont(font::JapaneseFace, 9));

    tk::Ui ui;
    SystemServices system(QCoreApplication::applicationDirPath(), ui);
    App app(system.services());
    if (!startProgram(app))
        return 0;
    return application.exec();
}
