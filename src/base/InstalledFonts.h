#pragma once

#include <QString>

// Whether a font family is installed, as fontconfig matches it: a family answers to each of
// its names (IPAPGothic is "IPA Pゴシック" first under a Japanese locale), so a name is
// never compared with the names a locale happens to list first.
bool fontIsInstalled(const QString& family);
