#pragma once

#include <QStringView>
#include <optional>

// A length of a label template in millimetres: a number with an optional unit, pt (the
// default when none is written), in, mm, cm or pc, blanks allowed around both. Nothing for
// an empty text, a unit without a number, an unknown unit, or a value no sheet can have.
std::optional<double> templateLengthMm(QStringView text);

// A count of a template's layout: a plain positive integer up to the largest count a sheet
// record holds. Nothing otherwise.
std::optional<int> templateCount(QStringView text);
