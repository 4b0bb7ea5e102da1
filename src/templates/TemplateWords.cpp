#include "templates/TemplateWords.h"

const std::vector<TemplateWord>& templateWords()
{
    // The spellings a Japanese user types: キャノン beside the maker's own キヤノン, and the
    // forms of Avery's name in katakana.
    static const std::vector<TemplateWord> words{
        {QStringLiteral("ヒサゴ"), {QStringLiteral("Hisago")}},
        {QStringLiteral("ブラザー"), {QStringLiteral("Brother")}},
        {QStringLiteral("キヤノン"), {QStringLiteral("Canon")}},
        {QStringLiteral("キャノン"), {QStringLiteral("Canon")}},
        {QStringLiteral("エイブリー"), {QStringLiteral("Avery")}},
        {QStringLiteral("エイヴリー"), {QStringLiteral("Avery")}},
        {QStringLiteral("エーブリー"), {QStringLiteral("Avery")}},
        {QStringLiteral("ダイモ"), {QStringLiteral("Dymo")}},
        {QStringLiteral("名刺"), {QStringLiteral("Business card"), QStringLiteral("Membership card")}},
        {QStringLiteral("宛名"), {QStringLiteral("Address"), QStringLiteral("Mailing")}},
        {QStringLiteral("CD/DVD"), {QStringLiteral("CD"), QStringLiteral("DVD")}},
        {QStringLiteral("ファイル"), {QStringLiteral("File"), QStringLiteral("Filing")}},
        {QStringLiteral("ネームシール"), {QStringLiteral("Name")}},
        {QStringLiteral("名札"), {QStringLiteral("Name badge")}},
    };
    return words;
}
