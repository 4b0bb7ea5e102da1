/*
 * Tests the forbidden characters in table order, so "a?b:c" gives 3, for the colon.
 */
#include "sheets/ChkName.h"

int ChkName(const QString& name)
{
    static const QString forbidden = QStringLiteral("\\/:,;*?\"<>|");
    for (int number = 1; number <= int(forbidden.size()); ++number) {
        if (name.contains(forbidden.at(number - 1)))
            return number;
    }
    return 0;
}
