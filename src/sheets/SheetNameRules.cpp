#include "sheets/SheetNameRules.h"

#include "sheets/ChkName.h"
#include "text/Cp932.h"

#include <algorithm>

namespace {

bool isControlCharacter(QChar character)
{
    return character.unicode() < 32 || character.unicode() == 127;
}

}  // namespace

std::optional<SheetNameRefusal> typedNameRefusal(const QString& name)
{
    if (ChkName(name) != 0)
        return SheetNameRefusal{QStringLiteral("使用できない文字があります。"), false};
    return listedNameRefusal(name);
}

std::optional<SheetNameRefusal> listedNameRefusal(const QString& name)
{
    // A CR or LF would split the history line, and the next start would find no sheet.
    if (std::any_of(name.begin(), name.end(), isControlCharacter))
        return SheetNameRefusal{QStringLiteral("制御文字は使用できません。"), true};
    if (!cp932RoundTrips(name))
        return SheetNameRefusal{QStringLiteral("シフトJISで保存できない文字があります。"), true};
    return std::nullopt;
}
