#include "LabelProgram.h"

#include "support/PdfWords.h"
#include "support/TestLocale.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The locales a user may run the program in, each as its environment names it.
struct UserLocale {
    const char* name;
    QStringList set;      // NAME=VALUE
};

const QString Generated = QStringLiteral(MILTENA_TEST_LOCALES);

const UserLocale userLocales[] = {
    {"ja_JP.UTF-8", {"LOCPATH=" + Generated, "LANG=ja_JP.UTF-8"}},
    {"ja_JP.UTF-8 not generated", {"LOCPATH=" + Generated + "/none", "LANG=ja_JP.UTF-8"}},
    {"LC_CTYPE=ja_JP.UTF-8", {"LOCPATH=" + Generated, "LC_CTYPE=ja_JP.UTF-8"}},
    {"C.UTF-8", {"LANG=C.UTF-8"}},
    {"en_US.UTF-8", {"LOCPATH=" + Generated, "LANG=en_US.UTF-8"}},
    {"POSIX", {}},
};

void useLocale(QProcessEnvironment& environment, const UserLocale& locale)
{
    environment.remove(QStringLiteral("LOCPATH"));
    for (const QString& name : localeVariables())
        environment.remove(name);
    for (const QString& setting : locale.set)
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
}

// The free space of a title line may change between two runs while other programs write to
// the same file system; its form may not.
QString withoutFreeSpaceFigure(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("残 \\d+(MB|KB)")), QStringLiteral("残 #\\1"));
}

// The printed words with their places; on the title line, whose free-space figure may differ
// in width between two runs, the words alone.
QString wordsOf(const QString& pdf)
{
    static const QRegularExpression figure(QStringLiteral("^\\d+(MB|KB)$"));
    QString words;
    for (const PdfPage& page : readPdfWords(pdf)) {
        const double titleTop = page.words.empty() ? 0 : page.words.front().yMin;
        for (const PdfWord& word : page.words) {
            words += QString(word.text).replace(figure, QStringLiteral("#\\1"));
            if (word.yMin > titleTop + 1)
                words += QStringLiteral(" %1 %2").arg(word.xMin, 0, 'f', 2).arg(word.yMin, 0, 'f', 2);
            words += QLatin1Char('\n');
        }
    }
    return words;
}

struct Locales : ::testing::Test {
    LabelProgram label;
    TempProgramFolder disk;

    Locales()
    {
        disk.makeFolder(QStringLiteral("写真/2026年 夏"));
        disk.makeFolder(QStringLiteral("ﾃﾞｰﾀ/〜旧〜"));
        disk.makeFolder(QStringLiteral("音楽"));
    }

    LabelRun runIn(const UserLocale& locale, const QStringList& arguments)
    {
        useLocale(label.environment, locale);
        return label.run(arguments);
    }
};

// Every command answers alike in each locale: the same bytes on the terminal, a title line
// with the same number and date form, and the same words at the same places in a PDF.
TEST_F(Locales, EveryLocaleGivesTheSameAnswersAndPrintout)
{
    QString sheets, listed, printed;
    for (const UserLocale& locale : userLocales) {
        SCOPED_TRACE(locale.name);
        const LabelRun sheetRun = runIn(locale, {"sheets"});
        ASSERT_EQ(sheetRun.exitCode, 0) << sheetRun.errText().toStdString();
        EXPECT_TRUE(sheetRun.err.isEmpty()) << sheetRun.errText().toStdString();
        const LabelRun listRun = runIn(locale, {"list", "--folder", disk.path()});
        ASSERT_EQ(listRun.exitCode, 0) << listRun.errText().toStdString();
        EXPECT_TRUE(listRun.outText().contains(QStringLiteral("   2026年 夏\n")));
        const QString pdf = label.folder.filePath(QStringLiteral("%1.pdf").arg(locale.name));
        const LabelRun labelRun = runIn(locale, {"label", "--folder", disk.path(), "--position", "3", "-o", pdf});
        ASSERT_EQ(labelRun.exitCode, 0) << labelRun.errText().toStdString();
        if (sheets.isNull()) {
            sheets = sheetRun.outText();
            listed = withoutFreeSpaceFigure(listRun.outText());
            printed = wordsOf(pdf);
            EXPECT_TRUE(printed.contains(QStringLiteral("写真"))) << printed.toStdString();
            continue;
        }
        EXPECT_EQ(sheetRun.outText(), sheets);
        EXPECT_EQ(withoutFreeSpaceFigure(listRun.outText()), listed);
        EXPECT_EQ(wordsOf(pdf), printed);
    }
}

// The font is asked of fontconfig, so the message appears when the font is truly missing,
// whatever the locale, and never when it is installed.
TEST_F(Locales, TheMissingFontIsReportedOnlyWhenItIsMissing)
{
    TempProgramFolder noFonts;
    noFonts.writeFile(QStringLiteral("fonts.conf"),
                      "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + QFile::encodeName(noFonts.path())
                          + "</dir><cachedir>" + QFile::encodeName(noFonts.path()) + "</cachedir></fontconfig>\n");
    const QByteArray message =
        "The Japanese font IPAPGothic is missing: install the package fonts-ipafont-gothic.\n";
    for (const UserLocale& locale : userLocales) {
        SCOPED_TRACE(locale.name);
        label.environment.remove(QStringLiteral("FONTCONFIG_FILE"));
        const LabelRun installed = runIn(locale, {"label", "--folder", disk.path(), "--position", "0", "-o", disk.filePath("a.pdf")});
        EXPECT_EQ(installed.exitCode, 0);
        EXPECT_FALSE(installed.err.contains("IPAPGothic"));
        label.environment.insert(QStringLiteral("FONTCONFIG_FILE"), noFonts.filePath(QStringLiteral("fonts.conf")));
        const LabelRun missing = runIn(locale, {"label", "--folder", disk.path(), "--position", "0", "-o", disk.filePath("b.pdf")});
        EXPECT_EQ(missing.exitCode, 1);
        EXPECT_TRUE(missing.err.contains(message)) << missing.errText().toStdString();
    }
}

}  // namespace
