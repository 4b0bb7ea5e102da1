#pragma once

#include <QString>

// 0 when the sheet name holds none of \ / : , ; * ? " < > |, otherwise the number (1 to 11)
// of the first of them, in that order, that occurs anywhere in the name. Only the ASCII
// forms count: full-width ／ or ： are allowed.
int ChkName(const QString& name);
