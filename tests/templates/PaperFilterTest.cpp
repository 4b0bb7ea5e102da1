#include "templates/PaperFilter.h"

#include <gtest/gtest.h>

namespace {

LabelTemplate onPaperOf(const QString& id, double width, double height)
{
    LabelTemplate label;
    label.paperId = id;
    label.paperWidthMm = width;
    label.paperHeightMm = height;
    return label;
}

TEST(PaperFilter, EachTemplateIsOnOnePaperAndAllHoldsEvery)
{
    struct Case {
        const char* what;
        LabelTemplate label;
        PaperChoice paper;
    };
    const Case cases[] = {
        {"A4", onPaperOf("A4", 210, 297), PaperChoice::A4},
        {"an A4 of its own size", onPaperOf("Other", 210, 297.5), PaperChoice::A4},
        {"US Letter", onPaperOf("US-Letter", 215.9, 279.4), PaperChoice::Letter},
        {"ISO B5", onPaperOf("B5", 176, 250), PaperChoice::B5},
        {"JIS B5", onPaperOf("Other", 182, 257), PaperChoice::B5},
        {"a roll", onPaperOf("Other", 62, 100), PaperChoice::Other},
        {"A5", onPaperOf("A5", 148, 210), PaperChoice::Other},
        {"a paper of no known size", onPaperOf("Other", 0, 0), PaperChoice::Other},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < kPaperChoiceCount; ++i) {
            const auto choice = PaperChoice(i);
            EXPECT_EQ(onPaper(c.label, choice), choice == c.paper || choice == PaperChoice::All)
                << c.what << " on " << paperChoiceName(choice).toStdString();
        }
    }
    EXPECT_EQ(paperChoiceName(PaperChoice(0)), "A4") << "A4 first";
}

}  // namespace
