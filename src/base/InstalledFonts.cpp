#include "base/InstalledFonts.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

}  // namespace

bool fontIsInstalled(const QString& family)
{
    if (!FcInit())
        return false;
    const QByteArray name = family.toUtf8();
    // A listing, not a match: FcFontMatch always answers with the nearest font, a stand-in
    // included, while a listing holds only the fonts that carry this family name.
    const std::unique_ptr<FcPattern, PatternDeleter> pattern(
        FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, reinterpret_cast<const FcChar8*>(name.constData()),
                       static_cast<char*>(nullptr)));
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> fields(
        FcObjectSetBuild(FC_FILE, static_cast<char*>(nullptr)));
    if (!pattern || !fields)
        return false;
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern.get(), fields.get()));
    return fonts && fonts->nfont > 0;
}
