#include <gtest/gtest.h>

#include "data/ErrorText.h"
#include "data/TextRules.h"
#include "reference/ScanReference.h"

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

// The code page's lower-casing and the map keys' case-free equality fold one-byte letters only:
// ア (0x83 0x41) and ヂ (0x83 0x61) differ just in a second byte that looks like a letter.
TEST(AsciiLower, FoldsSingleByteLettersOnly) {
  struct Case {
    const char* what;
    std::string_view text, lowered;
  };
  const Case cases[] = {
      {"single-byte letters", "MaZe01", "maze01"},
      {"second byte 'A' stays", "\x83\x41", "\x83\x41"},        // ア
      {"mixed", "X\x83\x41Y\x83\x61Z", "x\x83\x41y\x83\x61z"},  // XアYヂZ
      {"letter after a character",
       "\x8f\xac"
       "AB",
       "\x8f\xac"
       "ab"},  // 小AB
      {"lead byte at the end", "A\x83", "a\x83"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.lowered, AsciiLower(c.text));
  }
}

TEST(EqualsIgnoringAsciiCase, DoubleByteCharactersCompareWhole) {
  struct Case {
    const char* what;
    std::string_view left, right;
    bool equal;
  };
  const Case cases[] = {
      {"single-byte letters", "Prontera", "PRONTERA", true},
      {"ア is no ヂ",
       "\x83\x41"
       "1",
       "\x83\x61"
       "1",
       false},
      {"same character",
       "\x83\x41"
       "a",
       "\x83\x41"
       "A",
       true},  // アa, アA
      {"mixed", "x\x83\x41Y\x83\x61", "X\x83\x41y\x83\x61", true},
      {"mixed, one character differs", "x\x83\x41Y\x83\x61", "X\x83\x61y\x83\x61", false},
      {"lengths differ", "ab", "abc", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.equal, EqualsIgnoringAsciiCase(c.left, c.right));
    EXPECT_EQ(c.equal, EqualsIgnoringAsciiCase(c.right, c.left));
  }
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
