/*
 * Reads a number from the front of a text with one anchored pattern: " 12.5abc" gives 12.5 and
 * "abc" gives 0.
 */
#include "filelist/LeadingNumber.h"

#include <QRegularExpression>

double LeadingNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^[ \\t\\r\\n]*([+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}
