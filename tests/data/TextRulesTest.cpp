#include <gtest/gtest.h>

#include "data/ErrorText.h"
#include "data/TextRules.h"

TEST(CompareFolded, FoldsBytesNotCharacters) {
  EXPECT_EQ(0, CompareFolded("abc", "ABC"));
  EXPECT_EQ(0, CompareFolded("\x83\x61", "\x83\x41"));  // ヂ and ア: trail bytes 'a' and 'A'
  EXPECT_LT(CompareFolded("ab", "abc"), 0);             // a beginning sorts first
  EXPECT_LT(CompareFolded("", "a"), 0);
  EXPECT_LT(CompareFolded("\x8f\xac", "\x91\xe5"), 0);            // 小 before 大: unsigned bytes
  EXPECT_EQ(0x91 - 0x92, CompareFolded("\x91\xe5", "\x92\x86"));  // 大 before 中
  EXPECT_TRUE(EqualsFolded("Rat", "rAT"));
  EXPECT_FALSE(EqualsFolded("Rat", "Rats"));
}

TEST(IsCharBoundary, SecondByteIsNoBoundary) {
  const std::string_view text = "a\x83\x41z";  // a, ア, z
  EXPECT_TRUE(IsCharBoundary(text, 1));
  EXPECT_FALSE(IsCharBoundary(text, 2));
  EXPECT_TRUE(IsCharBoundary(text, 3));
}

TEST(ErrorBoxText, FullStopAfterLastCharacterAboveIt) {
  EXPECT_EQ("'x' is not a valid integer value.", ErrorBoxText("'x' is not a valid integer value"));
  EXPECT_EQ("(8)", ErrorBoxText("(8)"));  // ")" sorts before "."
  EXPECT_EQ("end.", ErrorBoxText("end."));
  EXPECT_EQ("a-", ErrorBoxText("a-"));               // "-" sorts before "."
  EXPECT_EQ("\x82\xF1.", ErrorBoxText("\x82\xF1"));  // ん: a double-byte last character
  EXPECT_EQ("", ErrorBoxText(""));
}
