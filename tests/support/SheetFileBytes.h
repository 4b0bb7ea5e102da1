#pragma once

#include <QByteArray>
#include <array>

// The keys of a sheet file in the order the file holds them, as their CP932 bytes.
namespace sheetKey {
inline constexpr char TopMargin[] = "\x8f\xe3\x97\x5d\x94\x92";                     // 上余白
inline constexpr char LeftMargin[] = "\x8d\xb6\x97\x5d\x94\x92";                    // 左余白
inline constexpr char LabelWidth[] = "\x83\x89\x83\x78\x83\x8b\x95\x9d";            // ラベル幅
inline constexpr char LabelHeight[] = "\x83\x89\x83\x78\x83\x8b\x8d\x82\x82\xb3";   // ラベル高さ
inline constexpr char GapX[] = "\x89\xa1\x95\xfb\x8c\xfc\xd7\xcd\xde\xd9\x8a\xd4\x97\x5d\x94\x92";  // 横方向ﾗﾍﾞﾙ間余白
inline constexpr char GapY[] = "\x8f\x63\x95\xfb\x8c\xfc\xd7\xcd\xde\xd9\x8a\xd4\x97\x5d\x94\x92";  // 縦方向ﾗﾍﾞﾙ間余白
inline constexpr char Columns[] = "\x97\xf1\x90\x94";                               // 列数
inline constexpr char Rows[] = "\x8d\x73\x90\x94";                                  // 行数
}  // namespace sheetKey

// The eight values of a sheet in the file's key order, as the file spells them.
using SheetValues = std::array<QByteArray, 8>;

// The values of the supplied default sheet Q7-40916, as its file spells them.
inline const SheetValues kDefaultSheetValues{"11", "18", "86", "55", "2", "0", "2", "5"};

// The lines "上余白=11" … "行数=5" of a sheet file, in CP932 and without line ends.
QList<QByteArray> sheetFileLines(const SheetValues& values);
// The whole sheet file: those lines, each ended by CR LF.
QByteArray sheetFileBytes(const SheetValues& values);
// One line "key=value" of a sheet file.
inline QByteArray sheetLine(const char* key, const QByteArray& value)
{
    return QByteArray(key) + '=' + value;
}
