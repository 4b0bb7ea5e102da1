#pragma once

#include <QByteArray>
#include <QString>

// Shift-JIS (code page 932) is the encoding of every file the program reads and writes in
// its own folder, so that sheet, history and title files written before read the same.

// Folds the JIS-style code points Linux input methods produce into the ones CP932 holds
// (〜 U+301C to ～ U+FF5E and the like); other characters stay.
QString foldToCp932(const QString& text);

// A character CP932 cannot hold becomes "?": the file stays readable and the place of the
// lost character stays visible.
QByteArray encodeCp932(const QString& text);

// A byte sequence CP932 does not define becomes U+FFFD.
QString decodeCp932(const QByteArray& bytes);

// Whether the text comes back from CP932 as it is: no character lost to "?", none folded.
bool cp932RoundTrips(const QString& text);
