#include "LabelProgram.h"

#include "catalogue/SqliteCatalogue.h"

#include <gtest/gtest.h>

namespace {

// The completion as bash-completion loads it, asked about one command line typed up to its
// end: bash splits the line into words, breaking at "=" too, and calls the function.
struct Completion {
    const LabelProgram& label;

    QStringList complete(const QString& typed, QStringList words = {}) const
    {
        const QString line = label.program() + QLatin1Char(' ') + typed;
        if (words.isEmpty())
            words = line.split(QLatin1Char(' '));
        else
            words.prepend(label.program());
        static const QString script = QStringLiteral(
            "source /usr/share/bash-completion/bash_completion\n"
            "source \"$COMPLETION\"\n"
            "COMP_LINE=$LINE; COMP_POINT=${#COMP_LINE}\n"
            "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1))\n"
            "_miltena_label \"$1\" \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD - 1]}\"\n"
            "printf '%s\\n' \"${COMPREPLY[@]}\"\n");
        QProcessEnvironment environment = label.environment;
        environment.insert(QStringLiteral("COMPLETION"),
                           QStringLiteral(MILTENA_SOURCE_DIR "/packaging/miltena-label.bash-completion"));
        environment.insert(QStringLiteral("LINE"), line);
        const ProcessResult bash = runProcess(
            {.program = QStringLiteral("bash"),
             .arguments = QStringList{QStringLiteral("-c"), script, QStringLiteral("bash")} + words,
             .environment = environment,
             .workingFolder = label.folder.path()});
        if (bash.exitCode != 0)
            return {QStringLiteral("bash failed: ") + bash.errText()};
        QStringList offered = bash.outText().split('\n', Qt::SkipEmptyParts);
        offered.sort();
        return offered;
    }
};

TEST(LabelCompletion, OffersTheCommandsEachCommandsOptionsAndTheValuesOfTheProgramFolder)
{
    if (!QFile::exists(QStringLiteral("/usr/share/bash-completion/bash_completion")))
        GTEST_SKIP() << "bash-completion is not installed (tools/deps.sh test installs it)";
    LabelProgram label;
    label.folder.writeFile(QStringLiteral("My Sheet.Mnt"), label.folder.readFile(QStringLiteral("Q7-40916.Mnt")));
    const DiskIdentity identity{QStringLiteral("PHOTO"), 0x1A2B3C4D, QStringLiteral("FAT32"), 8'000'000'000,
                                QStringLiteral("F")};
    const int64_t disk = SqliteCatalogue(label.folder.filePath(CatalogueFileName))
                             .recordScan({identity, QStringLiteral("旅行"), QStringLiteral("残 1234MB"),
                                          QDateTime::currentDateTime(), QStringLiteral("F:"), QStringLiteral("F:\\"),
                                          identity.totalBytes, {{0, QStringLiteral("写真")}}});
    struct Case {
        QString typed;
        QStringList words;  // as bash splits them, where a "=" splits a word
        QStringList offered;
    };
    const Case cases[] = {
        {"", {}, {"--help", "--version", "catalogue", "cd", "find", "label", "labels", "list", "mo", "sheets"}},
        {"catalogue e", {}, {"export"}},
        {"label --s", {}, {"--save-title", "--sheet"}},
        // list takes no label position, find no scan option.
        {"list --p", {}, {}},
        {"find --", {}, {"--catalogue", "--format", "--help"}},
        {"catalogue c", {}, {"copy"}},
        {"catalogue copy --", {}, {"--from", "--help", "--to"}},
        {"list F: --format ", {}, {"csv", "json", "text"}},
        {"label F: --sheet ", {}, {"My\\ Sheet", "Q7-40916"}},
        {"label F: --sheet=M", {"label", "F:", "--sheet", "=", "M"}, {"My\\ Sheet"}},
        {"catalogue export ", {}, {QString::number(disk)}},
        {"catalogue remove " + QString::number(disk).left(1), {}, {QString::number(disk)}},
        // labels takes disk numbers, as many as wanted, and a start but no scan.
        {"labels " + QString::number(disk) + " ", {}, {QString::number(disk)}},
        {"labels --n", {}, {"--next-free"}},
        {"labels --f", {}, {}},
    };
    const Completion completion{label};
    for (const Case& c : cases)
        EXPECT_EQ(completion.complete(c.typed, c.words).join(" | ").toStdString(), c.offered.join(" | ").toStdString())
            << "typed: " << c.typed.toStdString();
}

}  // namespace
