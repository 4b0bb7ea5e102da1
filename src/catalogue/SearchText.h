#pragma once

#include <QString>
#include <QStringView>

// The form a name is compared in: compatibility-normalised (full-width Latin and digits
// become half-width, half-width katakana full-width) and case-folded, so that "ＡＢＣ",
// "abc" and "ABC" are one text.
QString foldForSearch(const QString& text);

// Whether the text is plain ASCII, which folds to its own lower case.
bool isAscii(QStringView text);

// Whether the text folds by its ASCII capitals becoming small letters and nothing else: it
// holds only ASCII, kana and unified ideographs, which normalisation and case folding leave
// as they are and never join to a neighbour. Most names on Japanese disks are such texts.
bool foldsByAsciiCase(QStringView text);
