#pragma once

#include <QString>

// The fonts the windows, sheets and printouts name, and the installed faces with the same
// metrics that stand in for them on this system.
namespace font {
inline const QString Japanese = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString Latin = QStringLiteral("TIMES NEW ROMAN");
inline const QString JapaneseFace = QStringLiteral("IPAPGothic");
inline const QString LatinFace = QStringLiteral("Liberation Serif");
}  // namespace font
