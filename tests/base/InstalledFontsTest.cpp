#include "base/FontNames.h"
#include "base/InstalledFonts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every name of a family finds it, in whatever locale the suite runs (its own is Japanese,
// where the families list "IPA Pゴシック" first); a family nobody installed finds nothing.
TEST(InstalledFonts, AFamilyIsFoundByAnyOfItsNamesAndOnlyWhenInstalled)
{
    const struct {
        QString family;
        bool installed;
    } cases[] = {
        {font::JapaneseFace, true},
        {QStringLiteral("IPA Pゴシック"), true},
        {font::LatinFace, true},
        {QStringLiteral("ipapgothic"), true},
        {QStringLiteral("No Such Family Anywhere"), false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fontIsInstalled(c.family), c.installed) << c.family.toStdString();
}

}  // namespace
