/*
 * Binds the key table's indexes to the fields of a MntPara record and converts their values from
 * and to text. Both directions find the field through lengthField and countField, so a key is
 * bound in one place. An index has a field in at most one of the two; a null from the first sends
 * the caller on to the second.
 */
#include "sheets/SheetKeys.h"

#include "startup/App.h"
#include "text/NumberText.h"
#include "text/NumericText.h"

namespace {

// Templates, so that the same binding serves a record that is only read.
template <typename Record>
auto lengthField(Record& record, int index) -> decltype(&record.TopMargin)
{
    switch (index) {
    case KeyTopMargin: return &record.TopMargin;
    case KeyLeftMargin: return &record.LeftMargin;
    case KeyLblWidth: return &record.LblWidth;
    case KeyLblHeight: return &record.LblHeight;
    case KeyGapX: return &record.GapX;
    case KeyGapY: return &record.GapY;
    default: return nullptr;
    }
}

template <typename Record>
auto countField(Record& record, int index) -> decltype(&record.NumCol)
{
    switch (index) {
    case KeyNumCol: return &record.NumCol;
    case KeyNumRow: return &record.NumRow;
    default: return nullptr;
    }
}

}  // namespace

ParaKeyTable sheetKeys()
{
    // The order must follow SheetKeyIndex, because a key's position here is the index its field is
    // looked up by.
    return {
        QStringLiteral("上余白"),
        QStringLiteral("左余白"),
        QStringLiteral("ラベル幅"),
        QStringLiteral("ラベル高さ"),
        QString::fromUtf16(u"横方向\uFF97\uFF8D\uFF9E\uFF99間余白"),
        QString::fromUtf16(u"縦方向\uFF97\uFF8D\uFF9E\uFF99間余白"),
        QStringLiteral("列数"),
        QStringLiteral("行数"),
    };
}

void fillParaKey(App& app)
{
    app.ParaKey = sheetKeys();
}

bool setSheetField(MntPara& record, int index, const QString& valueText)
{
    const auto value = numericValue(valueText);
    if (!value)
        return false;
    if (float* length = lengthField(record, index)) {
        // The field is written only after the conversion succeeds, so a refused value leaves the
        // old one.
        const auto single = toSingle(*value);
        if (single)
            *length = *single;
        return single.has_value();
    }
    if (int16_t* count = countField(record, index)) {
        // 2.5 is stored as 2 and 3.5 as 4, while 40000 is refused.
        const auto rounded = toCount(*value);
        if (rounded)
            *count = *rounded;
        return rounded.has_value();
    }
    // Reached when the text is a number but the index names no field.
    return false;
}

QString sheetFieldText(const MntPara& record, int index)
{
    if (const float* length = lengthField(record, index))
        return singleText(*length);
    if (const int16_t* count = countField(record, index))
        return countText(*count);
    return {};
}
