/*
 * Checks the drop hint's text, the lookup of a mob's item line and the hint's place on the screen,
 * with no window needed. Texts are code page bytes with CR LF between lines.
 */
#include <gtest/gtest.h>

#include "mobwindow/DropHint.h"

namespace {
const std::string kCard = "\x83\x4a\x81\x5b\x83\x68";  // カード
}  // namespace

TEST(DropHintText, FourShapesOfItemLine) {
  const std::string card = "Rat" + kCard;
  struct Case {
    const char* what;
    std::vector<std::string_view> fields;
    std::string hint;
  };
  // With no item before the card the two rules stand together, and an empty last field still adds
  // its line break.
  const Case cases[] = {
      {"one item", {"Rat", "Tail"}, "Rat\r\n---------\r\nTail"},
      {"one card", {"Rat", card}, "Rat\r\n---------\r\n---------\r\n" + card},
      {"two items", {"Rat", "Tail", "Fur"}, "Rat\r\n---------\r\nTail\r\nFur"},
      {"items and card",
       {"Rat", "Tail", "Fur", card},
       "Rat\r\n---------\r\nTail\r\nFur\r\n---------\r\n" + card},
      {"card in a middle field is not set apart",
       {"Rat", card, "Fur"},
       "Rat\r\n---------\r\n" + card + "\r\nFur"},
      {"empty last field", {"Rat", "Tail", ""}, "Rat\r\n---------\r\nTail\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.hint, DropHintText(c.fields));
  }
}

TEST(MobDropHint, FirstLineOfTheWholeName) {
  // Rats comes first, so a match on the leading letters alone would give Cheese instead of Tail.
  const Table items({"Rats\tCheese", "Rat\tTail", "Rat\tFur", "Mole"});
  EXPECT_EQ("Rat\r\n---------\r\nTail", MobDropHint(items, "Rat"));
  EXPECT_FALSE(MobDropHint(items, "Ra"));
  EXPECT_FALSE(MobDropHint(items, "Mole"));  // no TAB: not an item line for it
  EXPECT_FALSE(MobDropHint(items, "Error"));
}

TEST(DropHintPosition, RowsTwentyPixelsApartFromTheTopVisibleRow) {
  // Name column 120 wide, window at (300, 200), list at the top of its panel.
  const Point top = DropHintPosition(120, 300, 200, 0, 5, 5);
  EXPECT_EQ(420, top.x);
  EXPECT_EQ(210, top.y);
  const Point third = DropHintPosition(120, 300, 200, 0, 7, 5);
  // Row 7 is two below the top row 5: 200 + 2 * 20 + 10 = 250. A list top of 4 adds 4.
  EXPECT_EQ(250, third.y);
  EXPECT_EQ(254, DropHintPosition(120, 300, 200, 4, 7, 5).y);
}
