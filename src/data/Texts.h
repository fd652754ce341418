#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// Every text the core shows the user, held in one catalogue. The Japanese wording is the source;
// once the windows hand the core a translator, each text comes in the interface's language.
enum class Text {
  // messages
  kListIndexError,  // "リストのインデックスが範囲を超えています (%1)"
  kCannotOpen,      // "ファイル %1 は開けません"
  kNotAnInteger,    // "'%1' is not a valid integer value"
  kCannotWrite,     // "%1 に書き込めません"
  kBadBitmap,       // "ビットマップイメージが不正です"
  kMapTableError,   // "マップテーブルエラー"
  kMobTableError,   // "Mobテーブルエラー"
  kItemTableError,  // "アイテムテーブルエラー"
  kNoMapPicture,    // "マップ画像がありません"
  kNoMobList,       // "マップ対応データがありません"
  kMobCount,        // "Mob %n体"
  // the mob list's remark column
  kRemarkBoss,         // "BOSS属性 "
  kRemarkPlant,        // "草属性 "
  kRemarkRanged,       // "遠距離攻撃"
  kRemarkBossRanged,   // "BOSS属性 遠距離攻撃"
  kRemarkPlantRanged,  // "草属性 遠距離攻撃"
  // the mob list's headings: as shown, and in full (the tool tip and the name a reader hears)
  kHeadingName,
  kHeadingNameFull,
  kHeadingRace,
  kHeadingRaceFull,
  kHeadingElement,
  kHeadingElementFull,
  kHeadingCri,
  kHeadingCriFull,
  kHeadingRemark,
  kHeadingRemarkFull,
};

// A text in CP932, with %1, %2 ... replaced by `args` (CP932 too) and %n by `n`. `n` also picks
// the plural form where the language has one.
std::string Say(Text text, std::initializer_list<std::string_view> args = {}, int n = -1);

// The same as UTF-8, for output that is not CP932 (the data check's report).
std::string SayUtf8(Text text, std::initializer_list<std::string_view> args_utf8 = {}, int n = -1);

// What turns a source text (UTF-8) into the interface's language (UTF-8): the context, the
// source, its disambiguation (or null) and the count (-1 for none). Without one, every text is
// the Japanese source. Set once at start-up, before any text is asked for.
using TextTranslator =
    std::function<std::string(const char* context, const char* source, const char* comment, int n)>;
void SetTextTranslator(TextTranslator translator);
