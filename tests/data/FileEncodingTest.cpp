/*
 * Pins down how bytes are told apart as CP932 or UTF-8 and how UTF-8 text becomes CP932. Detection
 * is fed real game lines, one by one and joined, then small byte strings at the edges of valid
 * UTF-8. Conversion is compared byte by byte with the expected CP932, including characters that
 * have no place in it. The sample lines are written as UTF-8 and converted before use.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/FileEncoding.h"
#include "system/Encoding.h"

namespace {

// Lines as the game's tables and lists hold them, in CP932: kana, kanji of both levels,
// half-width katakana, full-width signs and the NEC and IBM rows.
const char* const kRealLines[] = {
    "ポリン\t植物\t中型\t水1\t1\t50\t0",
    "プロンテラ南=プロンテラフィールド08",
    "ゲフェンダンジョン01=ゲフェンタワー地下1階",
    "ゴブリン\tゴブリンの仮面\tオークの爪\tゴブリンカード",
    "マップテーブルエラー",
    "ビットマップイメージが不正です",
    "最前面表示",
    "半透過で表示",
    "ﾏｯﾌﾟ",
    "ﾊﾟｰﾃｨｰ募集中",
    "ﾃﾞｨﾃｨｰﾙ",
    "～ＡＴＫ＋１０％～",
    "①②③　㈱　Ⅹ",
    "髙橋　﨑",
    "鬱蒼とした森の奥",
    "スケルトン\t不死\t中型\t不死1\t30\t1000\t10",
    "ﾎﾟﾘﾝ\tｱｲﾃﾑ",
    "象牙の塔",
    "黄金蟲",
    "ｱｰﾁｬｰｽｹﾙﾄﾝ",
    "ﾂｰﾙ",
    "ﾄﾞﾚｲｸ",
    "テレポート　クリップ　コンロン",
    "龍之城",
    "獄卒ｺﾞﾌﾞﾘﾝ",
};

TEST(DetectFileEncoding, RealCp932LinesAreNeverTakenForUtf8) {
  std::string file;
  for (const char* line : kRealLines) {
    const std::string cp932 = Utf8ToCp932(line);
    // Guards the sample itself: a '?' would mean a character was lost in conversion, and the check
    // below would then run on the wrong bytes. No sample line holds a '?' of its own.
    ASSERT_EQ(std::string::npos, cp932.find('?')) << line << ": not all of it is in CP932";
    EXPECT_EQ(FileEncoding::kCp932, DetectFileEncoding(cp932)) << line;
    file += cp932 + "\r\n";
  }
  EXPECT_EQ(FileEncoding::kCp932, DetectFileEncoding(file));
}

TEST(DetectFileEncoding, Utf8WithAndWithoutByteOrderMark) {
  struct Case {
    const char* what;
    std::string bytes;
    FileEncoding expected;
  };
  // Text that is not well-formed UTF-8 up to the first NUL counts as CP932, and so does plain
  // ASCII. The strings with a NUL need an explicit length, as a literal alone would end there: 9
  // bytes of kana, the NUL and 2 more make 12.
  const Case cases[] = {
      {"kana and kanji", "ポリン\t植物\r\nカード\r\n", FileEncoding::kUtf8},
      {"one accented letter among ASCII", "caf\xC3\xA9=Cafe\r\n", FileEncoding::kUtf8},
      {"a four-byte character", "rat\t\xF0\x9F\x90\x80\r\n", FileEncoding::kUtf8},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "caveA=North Cave\r\n",
       FileEncoding::kUtf8WithBom},
      {"byte-order mark alone", "\xEF\xBB\xBF", FileEncoding::kUtf8WithBom},
      {"ASCII only: the same in both", "caveA=North Cave\r\n", FileEncoding::kCp932},
      {"empty", "", FileEncoding::kCp932},
      {"UTF-8 cut off at the end", "ポリ\xE3\x83", FileEncoding::kCp932},
      {"overlong form", "a\xC0\xAF", FileEncoding::kCp932},
      {"overlong three-byte form", "a\xE0\x80\xAF", FileEncoding::kCp932},
      {"surrogate", "a\xED\xA0\x80", FileEncoding::kCp932},
      {"past U+10FFFF", "a\xF4\x90\x80\x80", FileEncoding::kCp932},
      {"UTF-8 until a NUL, anything after it", std::string("カード\0\x83\x4A", 12),
       FileEncoding::kUtf8},
      {"CP932 with UTF-8 after a NUL", std::string("\x83\x4A\0カード", 12), FileEncoding::kCp932},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, DetectFileEncoding(c.bytes));
  }
}

}  // namespace

namespace {

TEST(Utf8TextToCp932, CharactersCp932LacksBecomeAStandInThatNamesThem) {
  struct Case {
    const char* what;
    std::string utf8;
    std::string cp932;
  };
  const Case cases[] = {
      {"kana, kanji and TAB", "ポリン\t植物", "\x83\x7C\x83\x8A\x83\x93\t\x90\x41\x95\xA8"},
      {"wave dash as Linux writes it (U+301C) and as Windows does (U+FF5E)", "〜～",
       "\x81\x60\x81\x60"},
      {"a character CP932 lacks", "rat\xF0\x9F\x90\x80", "rat\x81\xACU+1F400"},
      {"two different ones stay different", "é€ü", "\x81\xACU+00E9\x81\xACU+20AC\x81\xACU+00FC"},
      {"a byte that is no UTF-8",
       "a\xFF"
       "b",
       "a\x81\xAC"
       "b"},
      {"cut off at the end", "a\xE3\x83", "a\x81\xAC\x81\xAC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.cp932, Utf8TextToCp932(c.utf8));
  }
}

}  // namespace
