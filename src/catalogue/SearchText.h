#pragma once

#include <QList>
#include <QString>
#include <QStringList>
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

// The words of a search, folded: what spaces (of any width) part must each be found.
QStringList searchWords(const QString& text);

// A run of a shown text that a search word matched: its first character and its length.
struct MarkedRun {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const MarkedRun&, const MarkedRun&) = default;
};

// Where the folded words stand in the text as shown, first to last, runs that overlap
// joined; each character is folded on its own, so a run never splits a character.
QList<MarkedRun> markedRuns(const QString& text, const QStringList& words);
