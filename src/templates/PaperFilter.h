#pragma once

#include "templates/LabelTemplate.h"

#include <QString>

// The papers the chooser can be narrowed to, in the order it offers them: A4 first, the
// paper Japanese users print on.
enum class PaperChoice { A4, Letter, B5, Other, All };
inline constexpr int kPaperChoiceCount = 5;

// "A4", "レター", "B5", "その他の用紙", "すべての用紙".
QString paperChoiceName(PaperChoice choice);

// Whether a template's paper is the chosen one: by the paper's id, or by its size within a
// millimetre where the library gives a size of its own (ISO and JIS B5 both count as B5).
bool onPaper(const LabelTemplate& label, PaperChoice choice);
