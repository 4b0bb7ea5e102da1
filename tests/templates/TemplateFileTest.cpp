/*
 * Checks how the text of a template file becomes entries: lengths and counts on their own first,
 * then whole documents passed to readTemplateFile() as bytes. A malformed template raises skipped
 * and leaves damaged false, and its neighbours are kept. A document that breaks off sets damaged
 * and keeps the templates completed before the break. Equivalents come out as bare references,
 * without geometry.
 */
#include "templates/TemplateFile.h"
#include "templates/TemplateLength.h"

#include "support/TemplateFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(TemplateLength, ReadsEveryUnitWithPointsAsTheDefault)
{
    struct Case {
        const char* text;
        double mm;
    };
    // An inch is 72 points or 6 picas, so 72, 72pt and 6pc all give 25.4. Spaces may surround the
    // number and the unit, and a negative length is accepted here, as is an exponent.
    const Case cases[] = {{"86.4mm", 86.4},   {"72", 25.4},      {"72pt", 25.4},  {"1in", 25.4},
                          {"2.5cm", 25},      {"6pc", 25.4},     {" 3 mm ", 3},   {"-0.5mm", -0.5},
                          {"1e1mm", 10},      {".5in", 12.7},    {"0", 0}};
    for (const Case& c : cases) {
        const std::optional<double> mm = templateLengthMm(QString::fromUtf8(c.text));
        // The optional must hold a value before it is dereferenced; a refused case ends the test
        // here and names its text.
        ASSERT_TRUE(mm.has_value()) << c.text;
        EXPECT_NEAR(*mm, c.mm, 1e-9) << c.text;
    }
}

TEST(TemplateLength, RefusesWhatIsNoLength)
{
    // The list covers a missing number, an unknown unit, a space or comma inside the number, an
    // unfinished exponent and text after the unit. nan and inf are refused although common number
    // parsers take them. 1e400 overflows a double, while 1e7mm is a finite number and refused all
    // the same, so lengths have an upper bound. The last one starts with a full-width digit.
    for (const char* text : {"", "  ", "mm", "in", "5px", "5 m m", "1,5mm", "abc", "5e", "nan", "inf",
                             "1e400", "1e7mm", "--1", "5mm5", "５mm"})
        EXPECT_FALSE(templateLengthMm(QString::fromUtf8(text)).has_value()) << text;
}

TEST(TemplateLength, CountsArePlainPositiveIntegersASheetCanHold)
{
    // 32767 is the largest signed 16-bit value, and one more is refused. Unlike a length, a count
    // takes no exponent, so 1e2 is no way to write 100.
    EXPECT_EQ(templateCount(u"2"), 2);
    EXPECT_EQ(templateCount(u" 10 "), 10);
    EXPECT_EQ(templateCount(u"32767"), 32767);
    for (const char16_t* text : {u"", u"0", u"-1", u"2.5", u"1e2", u"32768", u"x", u"２"})
        EXPECT_FALSE(templateCount(text).has_value()) << QString::fromUtf16(text).toStdString();
}

// Returns the first entry of that part, or null. The pointer leads into contents, which must
// outlive it.
const TemplateEntry* entryOf(const TemplateFileContents& contents, const QString& part)
{
    for (const TemplateEntry& entry : contents.templates) {
        if (entry.part == part)
            return &entry;
    }
    return nullptr;
}

TEST(TemplateFile, ReadsARectangleTemplateAsItsFileWritesIt)
{
    // x_waste has no field checked below; it is there to show that its presence does not get the
    // template skipped.
    const TemplateFileContents contents = readTemplateFile(TemplateFolder::templatesFile(TemplateFolder::rectangle(
        "Hisago", "ELM006", "width=\"86.4mm\" height=\"50.8mm\" round=\"1.5mm\" x_waste=\"0mm\"",
        "nx=\"2\" ny=\"5\" x0=\"18.6mm\" y0=\"21.2mm\" dx=\"86.4mm\" dy=\"50.8mm\"")));
    ASSERT_EQ(contents.templates.size(), 1u);
    EXPECT_EQ(contents.skipped, 0);
    EXPECT_FALSE(contents.damaged);
    const TemplateEntry& entry = contents.templates.front();
    EXPECT_EQ(entry.brand, "Hisago");
    EXPECT_EQ(entry.part, "ELM006");
    // This text comes from the _description attribute that rectangle() writes; the next test uses
    // the plain description attribute.
    EXPECT_EQ(entry.description, "Rectangular labels");
    EXPECT_EQ(entry.paperId, "A4");
    EXPECT_EQ(entry.shape, LabelShape::Rectangle);
    EXPECT_DOUBLE_EQ(entry.labelWidthMm, 86.4);
    EXPECT_DOUBLE_EQ(entry.labelHeightMm, 50.8);
    EXPECT_DOUBLE_EQ(entry.cornerRadiusMm, 1.5);
    ASSERT_EQ(entry.layouts.size(), 1u);
    const TemplateLayout& layout = entry.layouts.front();
    EXPECT_EQ(layout.nx, 2);
    EXPECT_EQ(layout.ny, 5);
    EXPECT_DOUBLE_EQ(layout.x0, 18.6);
    EXPECT_DOUBLE_EQ(layout.y0, 21.2);
    EXPECT_DOUBLE_EQ(layout.dx, 86.4);
    EXPECT_DOUBLE_EQ(layout.dy, 50.8);
}

TEST(TemplateFile, ReadsFilesInTheLibrarysNamespaceAndUsersPlainDescriptions)
{
    // The default namespace applies to the elements inside the root too, so a reader that compared
    // names without allowing for it would find no template. Size "Other" takes the paper's width
    // and height from the template itself. Markup-margin stands between the label and its layout
    // and must not hide the layout.
    const QByteArray xml =
        "<?xml version=\"1.0\"?>\n<Glabels-templates xmlns=\"http://glabels.org/xmlns/3.0/\">\n"
        "<Template brand=\"Own\" part=\"P1\" size=\"Other\" width=\"100mm\" height=\"150mm\" description=\"Mine\">"
        "<Label-rectangle id=\"0\" width=\"40mm\" height=\"20mm\"><Markup-margin size=\"1mm\"/>"
        "<Layout nx=\"1\" ny=\"1\" x0=\"5mm\" y0=\"5mm\"/></Label-rectangle></Template>\n"
        "</Glabels-templates>\n";
    const TemplateFileContents contents = readTemplateFile(xml);
    ASSERT_EQ(contents.templates.size(), 1u);
    const TemplateEntry& entry = contents.templates.front();
    EXPECT_EQ(entry.description, "Mine");
    EXPECT_EQ(entry.paperId, "Other");
    EXPECT_DOUBLE_EQ(entry.paperWidthMm, 100);
    EXPECT_DOUBLE_EQ(entry.paperHeightMm, 150);
    // No round attribute means square corners, not a malformed template.
    EXPECT_DOUBLE_EQ(entry.cornerRadiusMm, 0);
    ASSERT_EQ(entry.layouts.size(), 1u);
    // dx may be left out because there is one column; with two columns its absence is an error, as
    // a case further down shows.
    EXPECT_DOUBLE_EQ(entry.layouts.front().dx, 0);
}

TEST(TemplateFile, KnowsTheShapesAndKeepsEquivalentsForTheLibraryToResolve)
{
    const QString layout = QStringLiteral("<Layout nx=\"2\" ny=\"2\" x0=\"10\" y0=\"10\" dx=\"100\" dy=\"100\"/>");
    const TemplateFileContents contents = readTemplateFile(TemplateFolder::templatesFile(
        "<Template brand=\"B\" part=\"round\" size=\"A4\"><Label-round id=\"0\" radius=\"36\">" + layout
        + "</Label-round></Template>"
          "<Template brand=\"B\" part=\"cd\" size=\"A4\"><Label-cd id=\"0\" radius=\"1in\" hole=\"0.5in\" "
          "width=\"1.5in\">"
        + layout
        + "</Label-cd></Template>"
          "<Template brand=\"B\" part=\"oval\" size=\"A4\"><Label-ellipse id=\"0\" width=\"1in\" height=\"2cm\">"
        + layout + "</Label-ellipse></Template><Template brand=\"B\" part=\"same\" equiv=\"round\"/>"));
    ASSERT_EQ(contents.templates.size(), 4u);
    EXPECT_EQ(entryOf(contents, "round")->shape, LabelShape::Round);
    // The radius of 36 has no unit and so is in points: the label is 72 points across, 25.4 mm.
    EXPECT_DOUBLE_EQ(entryOf(contents, "round")->labelWidthMm, 25.4);
    EXPECT_EQ(entryOf(contents, "cd")->shape, LabelShape::Cd);
    // The width given, 1.5in, takes the place of the diameter, while the height, not given, stays
    // at twice the 1in radius.
    EXPECT_DOUBLE_EQ(entryOf(contents, "cd")->labelWidthMm, 1.5 * 25.4);
    EXPECT_DOUBLE_EQ(entryOf(contents, "cd")->labelHeightMm, 2 * 25.4);
    EXPECT_EQ(entryOf(contents, "oval")->shape, LabelShape::Ellipse);
    EXPECT_DOUBLE_EQ(entryOf(contents, "oval")->labelHeightMm, 20);
    // The entry keeps just the name it refers to. It has no label or layout, yet it is not skipped
    // as a template without equiv would be.
    EXPECT_EQ(entryOf(contents, "same")->equiv, "round");
}

// Each malformed template sits between two good ones, which must both survive it.
TEST(TemplateFile, AMalformedValueSkipsThatTemplateAlone)
{
    const QString label = QStringLiteral("width=\"40mm\" height=\"20mm\"");
    const QString layout = QStringLiteral("nx=\"2\" ny=\"3\" x0=\"5mm\" y0=\"5mm\" dx=\"45mm\" dy=\"25mm\"");
    struct Case {
        const char* what;
        QString bad;
    };
    // One thing is wrong in each case, so a failure points at one rule. The part is empty rather
    // than absent, since rectangle() writes the attribute regardless. In the last case the first
    // layout is sound, but the template is dropped whole: keeping it would describe only some of
    // the labels on the sheet.
    const Case cases[] = {
        {"an empty x0", TemplateFolder::rectangle("B", "bad", label, "nx=\"2\" ny=\"3\" x0=\"\" y0=\"5\" dx=\"45\" dy=\"25\"")},
        {"a unit without a number", TemplateFolder::rectangle("B", "bad", "width=\"40mm\" height=\"20mm\" round=\"in\"", layout)},
        {"a missing width", TemplateFolder::rectangle("B", "bad", "height=\"20mm\"", layout)},
        {"a zero height", TemplateFolder::rectangle("B", "bad", "width=\"40mm\" height=\"0\"", layout)},
        {"a missing dx with two columns", TemplateFolder::rectangle("B", "bad", label, "nx=\"2\" ny=\"1\" x0=\"5\" y0=\"5\"")},
        {"a count of 0", TemplateFolder::rectangle("B", "bad", label, "nx=\"0\" ny=\"3\" x0=\"5\" y0=\"5\" dx=\"1\" dy=\"1\"")},
        {"a fractional count", TemplateFolder::rectangle("B", "bad", label, "nx=\"2.5\" ny=\"3\" x0=\"5\" y0=\"5\" dx=\"1\" dy=\"1\"")},
        {"a missing part", TemplateFolder::rectangle("B", "", label, layout)},
        {"a missing paper", QStringLiteral("<Template brand=\"B\" part=\"bad\"><Label-rectangle %1><Layout %2/></Label-rectangle></Template>").arg(label, layout)},
        {"an Other paper without its size", TemplateFolder::rectangle("B", "bad", label, layout, "Other")},
        {"no layout", QStringLiteral("<Template brand=\"B\" part=\"bad\" size=\"A4\"><Label-rectangle %1/></Template>").arg(label)},
        {"no label", QStringLiteral("<Template brand=\"B\" part=\"bad\" size=\"A4\"/>")},
        {"a shape of no known kind", QStringLiteral("<Template brand=\"B\" part=\"bad\" size=\"A4\"><Label-path %1><Layout %2/></Label-path></Template>").arg(label, layout)},
        {"a second, broken layout", QStringLiteral("<Template brand=\"B\" part=\"bad\" size=\"A4\"><Label-rectangle %1><Layout %2/><Layout nx=\"1\" ny=\"1\" x0=\"x\" y0=\"1\"/></Label-rectangle></Template>").arg(label, layout)},
    };
    for (const Case& c : cases) {
        // The template after the bad one shows that the reader goes on past the end of the bad
        // element instead of stopping inside it.
        const TemplateFileContents contents = readTemplateFile(TemplateFolder::templatesFile(
            TemplateFolder::rectangle("B", "before", label, layout) + c.bad
            + TemplateFolder::rectangle("B", "after", label, layout)));
        EXPECT_EQ(contents.skipped, 1) << c.what;
        EXPECT_FALSE(contents.damaged) << c.what;
        // The size must be certain before the two entries are indexed.
        ASSERT_EQ(contents.templates.size(), 2u) << c.what;
        EXPECT_EQ(contents.templates[0].part, "before") << c.what;
        EXPECT_EQ(contents.templates[1].part, "after") << c.what;
    }
}

TEST(TemplateFile, AFileCutShortKeepsTheTemplatesBeforeTheBreak)
{
    const QString label = QStringLiteral("width=\"40\" height=\"20\"");
    const QString layout = QStringLiteral("nx=\"1\" ny=\"1\" x0=\"5\" y0=\"5\"");
    const QByteArray whole = TemplateFolder::templatesFile(TemplateFolder::rectangle("B", "whole", label, layout)
                                                           + TemplateFolder::rectangle("B", "cut", label, layout));
    // The cut falls 30 bytes after the start of part="cut", inside the name of the _description
    // attribute, so the second start tag is never completed. The first template's part is "whole",
    // so the search cannot stop there.
    const QByteArray cut = whole.left(whole.indexOf("part=\"cut\"") + 30);
    const TemplateFileContents contents = readTemplateFile(cut);
    EXPECT_TRUE(contents.damaged);
    ASSERT_EQ(contents.templates.size(), 1u);
    EXPECT_EQ(contents.templates.front().part, "whole");
}

TEST(TemplateFile, AnotherDocumentHoldsNoTemplates)
{
    // Empty bytes, plain text and other root elements give an empty list rather than an exception.
    // Only the list is checked; skipped and damaged are left open.
    for (const QByteArray& xml : {QByteArray(), QByteArray("not xml at all"),
                                  QByteArray("<?xml version=\"1.0\"?><Glabels-paper-sizes/>"),
                                  QByteArray("<Other><Template brand=\"B\" part=\"P\" size=\"A4\"/></Other>")})
        EXPECT_TRUE(readTemplateFile(xml).templates.empty()) << xml.toStdString();
}

}  // namespace
