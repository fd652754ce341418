#include <gtest/gtest.h>

#include <string>

#include "console/Utf8Split.h"

// Text read in pieces is shown whole: a character cut between two reads waits for the next.
TEST(CompleteUtf8Length, HoldsBackOnlyACharacterCutAtTheEnd) {
  const std::string map = "\xE3\x83\x9E";       // マ, three bytes
  const std::string face = "\xF0\x9F\x99\x82";  // four bytes
  struct Case {
    std::string bytes;
    std::size_t shown;
  };
  const Case cases[] = {
      {"", 0},
      {"C:\\Tarnwick", 11},
      {"a" + map, 4},
      {"a" + map.substr(0, 1), 1},
      {"a" + map.substr(0, 2), 1},
      {"ab" + face.substr(0, 3), 2},
      {face, 4},
      {"\xC3\xA9", 2},
      {"x\xC3", 1},
      {"\x80\x80\x80\x80\x80", 5},  // stray continuation bytes: nothing to wait for
      {"x\xFF", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(c.shown, CompleteUtf8Length(c.bytes));
  }
}
