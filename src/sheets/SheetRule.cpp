#include "sheets/SheetRule.h"

LabelRoom labelRoom(const MntPara& sheet)
{
    return {double(sheet.LblWidth) + 1, double(sheet.LblHeight) + 2};
}

Unusable unusableSheet(const MntPara& sheet)
{
    const LabelRoom room = labelRoom(sheet);
    // Written so that a value that is no number (a file's 1e40 read as infinity less
    // infinity) is refused too.
    if (!(room.width >= kLeastRoomWidthMm - 1e-3 && room.height >= kLeastRoomHeightMm - 1e-3))
        return Unusable::LabelsTooSmall;
    if (sheet.NumCol < 1 || sheet.NumRow < 1)
        return Unusable::NoLabels;
    if (int(sheet.NumCol) * int(sheet.NumRow) > kMostSheetLabels)
        return Unusable::TooManyLabels;
    return Unusable::None;
}

QString unusableMark(Unusable reason)
{
    switch (reason) {
    case Unusable::RoundLabels: return QStringLiteral("丸形（不可）");
    case Unusable::EllipticalLabels: return QStringLiteral("楕円形（不可）");
    case Unusable::CdLabels: return QStringLiteral("CD（不可）");
    case Unusable::NoSingleGrid: return QStringLiteral("不規則（不可）");
    case Unusable::EquivalentMissing: return QStringLiteral("同等品なし（不可）");
    case Unusable::LabelsTooSmall: return QStringLiteral("小さすぎ（不可）");
    case Unusable::NoLabels: return QStringLiteral("ラベルなし（不可）");
    case Unusable::TooManyLabels: return QStringLiteral("多すぎ（不可）");
    case Unusable::None: break;
    }
    return {};
}

QString unusableSentence(Unusable reason)
{
    switch (reason) {
    case Unusable::RoundLabels: return QStringLiteral("丸いラベルはこの台紙に使えません。");
    case Unusable::EllipticalLabels: return QStringLiteral("楕円のラベルはこの台紙に使えません。");
    case Unusable::CdLabels: return QStringLiteral("CD のラベルはこの台紙に使えません。");
    case Unusable::NoSingleGrid: return QStringLiteral("ラベルが一つの格子に並んでいないので使えません。");
    case Unusable::EquivalentMissing: return QStringLiteral("同等品として挙げられた品番が見つかりません。");
    case Unusable::LabelsTooSmall:
        return QStringLiteral("ラベルが小さすぎて印字できません（高さ 25 mm 未満または幅 40 mm 未満）。");
    case Unusable::NoLabels: return QStringLiteral("列数と行数が 1 以上でないので、印字するラベルがありません。");
    case Unusable::TooManyLabels:
        return QStringLiteral("ラベルが %1 枚を超えるので、印字位置を選べません。").arg(kMostSheetLabels);
    case Unusable::None: break;
    }
    return {};
}
