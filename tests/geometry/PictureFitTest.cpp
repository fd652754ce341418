#include <gtest/gtest.h>

#include "geometry/PictureFit.h"
#include "mapwindow/MatchesLiblary.h"

TEST(FitClientHeight, RoundsHalvesToEven) {
  struct Case {
    int w, h, cw, bar, expected;
  };
  const Case cases[] = {
      {600, 400, 300, 26, 226}, {600, 400, 300, 0, 200},  // bar shown / hidden
      {600, 401, 300, 0, 200},                            // 200.5 -> 200
      {600, 403, 300, 0, 202},                            // 201.5 -> 202
      {600, 402, 300, 0, 201},  {2, 65536, 65536, 0, 0},  // 65536 * 65536 wraps to 0 in 32 bits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, FitClientHeight(c.w, c.h, c.cw, c.bar)) << c.w << "x" << c.h;
  }
}

TEST(PlaceholderOrigin, TruncatesTowardZero) {
  EXPECT_EQ((Point{67, 180}), PlaceholderOrigin(334, 361));
  EXPECT_EQ((Point{-25, 180}), PlaceholderOrigin(150, 361));
  EXPECT_EQ((Point{-49, 50}), PlaceholderOrigin(101, 100));
}

TEST(ContainsText, PositionsAndBoundaries) {
  struct Case {
    const char* what;
    std::string_view sub, text;
    bool lower;
    int expected;
  };
  const Case cases[] = {
      {"folded", "ab", "xAByz", true, 2},
      {"case counts without the flag", "ab", "xAByz", false, 0},
      {"empty typed text", "", "maze01", true, 0},
      {"empty key", "a", "", true, 0},
      // "A" occurs first as ア's trail byte (0x83 0x41): no boundary there, the later "a" counts.
      {"second byte skipped", "a", "\x83\x41xa", true, 4},
      {"only on a second byte", "A", "\x83\x41", false, 0},
      {"MAZE in maze01", "MAZE", "maze01", true, 1},
      // ア (0x83 0x41) lowered stays ア: it is not found in ヂ (0x83 0x61), nor ヂ in ア.
      {"ア not in ヂ", "\x83\x41", "\x83\x61", true, 0},
      {"ヂ not in ア", "\x83\x61", "\x83\x41", true, 0},
      {"ア in ア", "\x83\x41", "x\x83\x41", true, 2},
      {"mixed", "B\x83\x41", "ab\x83\x41", true, 2},  // Bア in abア
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, ContainsText(c.sub, c.text, c.lower));
  }
}
