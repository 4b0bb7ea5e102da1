#pragma once

#include <QString>

// The number a field's text begins with: leading blanks are skipped and reading stops at
// the first character that cannot continue the number; no number at all counts as 0.
double LeadingNumber(const QString& text);
