/*
 * Checks how readTemplateLibrary() turns the files of several folders into one sorted list, with
 * equivalents resolved, papers named, duplicates hidden and unusable templates kept with their
 * reason. Tests write their files into a TemplateFolder before the single call that reads them,
 * then look entries up by brand and part. The last test checks which folders the program would
 * read, by setting environment variables for its own duration.
 */
#include "templates/TemplateLibrary.h"

#include "support/TemplateFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Attribute text for rectangle(). The steps in kLayout equal the label's size, so the two make a
// plain, usable sheet of touching labels, and a test can change one point at a time.
const QString kLabel = QStringLiteral("width=\"86.4mm\" height=\"50.8mm\" round=\"0mm\"");
const QString kLayout = QStringLiteral("nx=\"2\" ny=\"5\" x0=\"18.6mm\" y0=\"21.2mm\" dx=\"86.4mm\" dy=\"50.8mm\"");

// Returns the first match or null. The pointer leads into library.templates, so the library must
// be kept in a variable while it is used.
const LabelTemplate* find(const TemplateLibrary& library, const QString& brand, const QString& part)
{
    for (const LabelTemplate& label : library.templates) {
        if (label.brand == brand && label.part == part)
            return &label;
    }
    return nullptr;
}

// Writes a template with no size, label or layout of its own: what it lacks has to come from the
// part named in of.
QString equivalent(const QString& brand, const QString& part, const QString& of)
{
    return QStringLiteral("<Template brand=\"%1\" part=\"%2\" equiv=\"%3\"/>\n").arg(brand, part, of);
}

TEST(TemplateLibrary, EquivalentsTakeTheirGeometryWithinTheirBrandThroughChains)
{
    TemplateFolder folder;
    folder.writePaperSizes();
    // CHAIN reaches its geometry in two steps, through OP3004 to ELM006. X1 names a part that
    // exists under Hisago but not under its own brand. LOOP1 and LOOP2 name each other and SELF
    // names itself, so following them never arrives at a label.
    folder.writeTemplates("hisago-templates.xml",
                          TemplateFolder::rectangle("Hisago", "ELM006", kLabel, kLayout)
                              + equivalent("Hisago", "OP3004", "ELM006") + equivalent("Hisago", "CHAIN", "OP3004")
                              + equivalent("Other", "X1", "ELM006") + equivalent("Hisago", "LOOP1", "LOOP2")
                              + equivalent("Hisago", "LOOP2", "LOOP1") + equivalent("Hisago", "SELF", "SELF"));
    const TemplateLibrary library = readTemplateLibrary({folder.path()});
    const LabelTemplate* original = find(library, "Hisago", "ELM006");
    ASSERT_TRUE(original);
    for (const char* part : {"OP3004", "CHAIN"}) {
        const LabelTemplate* label = find(library, "Hisago", part);
        ASSERT_TRUE(label) << part;
        EXPECT_TRUE(label->usable()) << part;
        // The grid is compared with that of the original, while the values below are spelled out,
        // so a fault common to both entries would still show.
        EXPECT_EQ(label->grid, original->grid) << part;
        EXPECT_DOUBLE_EQ(label->labelWidthMm, 86.4) << part;
        EXPECT_EQ(label->paperName, "A4") << part;
        EXPECT_EQ(label->description, "Rectangular labels") << part;
    }
    for (const auto& [brand, part] : {std::pair{"Other", "X1"}, {"Hisago", "LOOP1"}, {"Hisago", "SELF"}}) {
        const LabelTemplate* label = find(library, brand, part);
        ASSERT_TRUE(label) << part;
        // An unresolved equivalent stays in the list with its reason, and a loop has to end in the
        // same result instead of being followed for ever.
        EXPECT_EQ(label->unusable, Unusable::EquivalentMissing) << part;
    }
}

TEST(TemplateLibrary, PapersAreNamedFromThePaperSizesFile)
{
    TemplateFolder folder;
    folder.writePaperSizes();
    // Three kinds of paper: an id listed in the paper sizes file, an id it does not list, and
    // "Other", where the template gives the size itself.
    folder.writeTemplates("misc-templates.xml",
                          TemplateFolder::rectangle("B", "letter", kLabel, kLayout, "US-Letter")
                              + TemplateFolder::rectangle("B", "odd", kLabel, kLayout, "B9-Unknown")
                              + QStringLiteral("<Template brand=\"B\" part=\"own\" size=\"Other\" width=\"4in\" "
                                               "height=\"6in\"><Label-rectangle %1><Layout %2/></Label-rectangle>"
                                               "</Template>")
                                    .arg(kLabel, kLayout));
    const TemplateLibrary library = readTemplateLibrary({folder.path()});
    const LabelTemplate* letter = find(library, "B", "letter");
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->paperName, "US Letter");
    // 8.5 and 11 inches at 25.4 mm each.
    EXPECT_DOUBLE_EQ(letter->paperWidthMm, 215.9);
    EXPECT_DOUBLE_EQ(letter->paperHeightMm, 279.4);
    const LabelTemplate* odd = find(library, "B", "odd");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->paperName, "B9-Unknown");
    // An id not in the file serves as its own name, and the width is 0 for want of a known one.
    // The template stays usable, because its grid does not depend on the paper.
    EXPECT_EQ(odd->paperWidthMm, 0);
    EXPECT_TRUE(odd->usable());
    const LabelTemplate* own = find(library, "B", "own");
    ASSERT_TRUE(own);
    EXPECT_DOUBLE_EQ(own->paperWidthMm, 101.6);
    EXPECT_DOUBLE_EQ(own->paperHeightMm, 152.4);
}

TEST(TemplateLibrary, ListsRoundEllipticalCdAndScatteredTemplatesAsNotUsable)
{
    TemplateFolder folder;
    // These lengths are in points, and the 2 by 2 grid is regular, so the round, cd and oval
    // templates can be refused only for their shape. The scattered one has rectangular labels, but
    // its two stand on a diagonal and fill no grid.
    const QString layout = QStringLiteral("<Layout nx=\"2\" ny=\"2\" x0=\"10\" y0=\"10\" dx=\"100\" dy=\"100\"/>");
    folder.writeTemplates(
        "shapes-templates.xml",
        "<Template brand=\"B\" part=\"round\" size=\"A4\"><Label-round radius=\"36\">" + layout
            + "</Label-round></Template><Template brand=\"B\" part=\"cd\" size=\"A4\"><Label-cd radius=\"1in\" "
              "hole=\"0.5in\">"
            + layout
            + "</Label-cd></Template><Template brand=\"B\" part=\"oval\" size=\"A4\"><Label-ellipse width=\"1in\" "
              "height=\"2cm\">"
            + layout
            + "</Label-ellipse></Template>"
              "<Template brand=\"B\" part=\"scattered\" size=\"A4\"><Label-rectangle width=\"30\" height=\"20\">"
              "<Layout nx=\"1\" ny=\"1\" x0=\"10\" y0=\"10\"/><Layout nx=\"1\" ny=\"1\" x0=\"300\" y0=\"400\"/>"
              "</Label-rectangle></Template>"
            + TemplateFolder::rectangle("B", "plain", kLabel, kLayout));
    const TemplateLibrary library = readTemplateLibrary({folder.path()});
    const std::pair<const char*, Unusable> expected[] = {{"round", Unusable::RoundLabels},
                                                         {"cd", Unusable::CdLabels},
                                                         {"oval", Unusable::EllipticalLabels},
                                                         {"scattered", Unusable::NoSingleGrid},
                                                         {"plain", Unusable::None}};
    for (const auto& [part, reason] : expected) {
        const LabelTemplate* label = find(library, "B", part);
        ASSERT_TRUE(label) << part;
        EXPECT_EQ(label->unusable, reason) << part;
    }
    // No paper sizes file was written here, so plain also shows that a template can be usable
    // without one.
    EXPECT_EQ(library.counts.usable, 1);
    EXPECT_EQ(library.counts.unusable, 4);
}

TEST(TemplateLibrary, TheUsersFolderComesFirstAndHidesTheSamePartInstalled)
{
    TemplateFolder user;
    TemplateFolder installed;
    installed.writePaperSizes();
    installed.writeTemplates("avery-templates.xml",
                             TemplateFolder::rectangle("Avery", "L7160", kLabel, kLayout)
                                 + TemplateFolder::rectangle("Avery", "L7163", kLabel, kLayout));
    // Same brand and part as an installed template, with a 60 mm label instead of 86.4, so the
    // width tells which of the two was kept.
    user.writeTemplates("mine-templates.xml",
                        TemplateFolder::rectangle("Avery", "L7160", "width=\"60mm\" height=\"30mm\"", kLayout));
    user.write("Own-Sheet.template",
               TemplateFolder::templatesFile(TemplateFolder::rectangle("Own", "Sheet", kLabel, kLayout)));
    // Its name ends in neither -templates.xml nor .template, and the file count below leaves it
    // out.
    user.write("notes.xml", "<Glabels-templates/>");
    // The order of the folders decides: of two templates with the same brand and part, the one
    // from the earlier folder stays.
    const TemplateLibrary library = readTemplateLibrary({user.path(), installed.path()});
    const LabelTemplate* mine = find(library, "Avery", "L7160");
    ASSERT_TRUE(mine);
    EXPECT_DOUBLE_EQ(mine->labelWidthMm, 60);
    EXPECT_EQ(mine->paperName, "A4");  // named from the installed paper sizes
    EXPECT_TRUE(find(library, "Avery", "L7163"));
    EXPECT_TRUE(find(library, "Own", "Sheet"));
    // The files are avery-templates.xml, mine-templates.xml and Own-Sheet.template. They hold 2 +
    // 1 + 1 = 4 templates; the installed L7160 is hidden, which leaves 3 in the list.
    EXPECT_EQ(library.counts.files, 3);
    EXPECT_EQ(library.counts.read, 4);
    EXPECT_EQ(library.counts.hidden, 1);
    EXPECT_EQ(library.templates.size(), 3u);
}

TEST(TemplateLibrary, SortsByBrandAndPartWithNumbersInTheirOrder)
{
    TemplateFolder folder;
    // Written out of order on purpose. Compared character by character, L10 would come before L9,
    // as 1 is less than 9; the expected order needs the digits read as numbers.
    folder.writeTemplates("b-templates.xml", TemplateFolder::rectangle("beta", "L10", kLabel, kLayout)
                                                 + TemplateFolder::rectangle("Alpha", "L9", kLabel, kLayout)
                                                 + TemplateFolder::rectangle("beta", "L9", kLabel, kLayout));
    const TemplateLibrary library = readTemplateLibrary({folder.path()});
    QStringList order;
    for (const LabelTemplate& label : library.templates)
        order << label.brand + ' ' + label.part;
    EXPECT_EQ(order, (QStringList{"Alpha L9", "beta L9", "beta L10"}));
}

TEST(TemplateLibrary, NoFolderMeansNoLibraryAndNoFailure)
{
    TemplateFolder empty;
    // No folder at all, a folder with nothing in it, and a path that was never created must all
    // end the same way, without an exception.
    for (const QStringList& folders : {QStringList{}, QStringList{empty.path()},
                                       QStringList{QDir(empty.path()).filePath("missing")}}) {
        const TemplateLibrary library = readTemplateLibrary(folders);
        EXPECT_FALSE(library.found());
        EXPECT_TRUE(library.templates.empty());
    }
}

TEST(TemplateLibrary, DamagedFilesAreCountedAndTheRestIsRead)
{
    TemplateFolder folder;
    const QByteArray whole = TemplateFolder::templatesFile(TemplateFolder::rectangle("B", "kept", kLabel, kLayout)
                                                           + TemplateFolder::rectangle("B", "cut", kLabel, kLayout));
    // The text ends within the second template's start tag, so kept is complete and cut is not.
    folder.write("broken-templates.xml", whole.left(whole.indexOf("part=\"cut\"")));
    folder.writeTemplates("good-templates.xml", TemplateFolder::rectangle("C", "fine", kLabel, kLayout));
    const TemplateLibrary library = readTemplateLibrary({folder.path()});
    EXPECT_TRUE(library.found());
    // The damage is counted per file and does not stop the reading: the good file beside it still
    // gives its template.
    EXPECT_EQ(library.counts.damagedFiles, 1);
    EXPECT_TRUE(find(library, "B", "kept"));
    EXPECT_TRUE(find(library, "C", "fine"));
}

// Sets an environment variable for as long as the object lives and then puts the old state back.
// The environment belongs to the whole process, so a value left behind would reach the tests that
// run afterwards. The name is held as a pointer and must stay valid until the destructor has run;
// the string literals used here do.
struct EnvironmentVariable {
    // The old value is read in the initializers, before the body overwrites it.
    EnvironmentVariable(const char* name, const QByteArray& value) : name(name), old(qgetenv(name)), had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    // qgetenv() gives empty bytes both for an unset variable and for an empty one, so had decides
    // between restoring and removing.
    ~EnvironmentVariable() { had ? qputenv(name, old) : qunsetenv(name); }
    const char* name;
    QByteArray old;
    bool had;
};

TEST(TemplateLibrary, LooksInTheUsersFolderThenUnderEveryDataFolder)
{
    // These objects need names: an unnamed temporary would put its variable back at the end of its
    // own statement, before the folders are asked for.
    const EnvironmentVariable config("XDG_CONFIG_HOME", "/tmp/conf-home");
    const EnvironmentVariable dataHome("XDG_DATA_HOME", "/tmp/data-home");
    const EnvironmentVariable dataDirs("XDG_DATA_DIRS", "/opt/share:/usr/share");
    const QStringList folders = standardTemplateFolders();
    // One folder comes from the configuration home, one from the data home and two from the data
    // directories; further ones are allowed.
    ASSERT_GE(folders.size(), 4);
    EXPECT_EQ(folders.at(0), "/tmp/conf-home/libglabels/templates");
    EXPECT_TRUE(folders.contains("/tmp/data-home/libglabels-3.0/templates"));
    EXPECT_TRUE(folders.contains("/opt/share/libglabels-3.0/templates"));
    EXPECT_TRUE(folders.contains("/usr/share/libglabels-3.0/templates"));
    // Order matters because an earlier folder hides the same part in a later one. indexOf() gives
    // -1 for a missing path, which would pass here, so the checks that both are present are needed
    // too.
    EXPECT_LT(folders.indexOf("/tmp/data-home/libglabels-3.0/templates"),
              folders.indexOf("/usr/share/libglabels-3.0/templates"));
}

}  // namespace
