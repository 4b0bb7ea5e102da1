#pragma once

#include "sheets/record/MntPara.h"

#include <QString>

class App;

// Indexes of the key table; each key is bound to its field by name, never by position
// (the file puts width before height, the record height before width).
enum SheetKeyIndex {
    KeyTopMargin = 0,
    KeyLeftMargin = 1,
    KeyLblWidth = 2,
    KeyLblHeight = 3,
    KeyGapX = 4,
    KeyGapY = 5,
    KeyNumCol = 6,
    KeyNumRow = 7,
};

// The eight keys in the order of a written file. The gap keys spell ラベル in half-width
// katakana (one byte each in CP932); a full-width spelling there is another key.
ParaKeyTable sheetKeys();

// Puts the keys into app.ParaKey; done once when the main window loads.
void fillParaKey(App& app);

// Sets the field of the key index from a value text when it is a number the field can
// hold: a length within single precision, a count within -32768..32767 after rounding
// half to even. Otherwise the field stays and the result is false.
bool setSheetField(MntPara& record, int index, const QString& valueText);

// The field's value as a sheet file and the paper dialog show it.
QString sheetFieldText(const MntPara& record, int index);
