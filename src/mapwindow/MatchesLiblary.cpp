/*
 * Searches copies of both texts bytewise, passing over hits that start inside a character.
 */
#include "mapwindow/MatchesLiblary.h"

#include <string>

#include "data/TextRules.h"

int ContainsText(std::string_view sub, std::string_view text, bool lower) {
  if (sub.empty() || text.empty()) return 0;
  const std::string s = lower ? AsciiLower(sub) : std::string(sub);
  const std::string t = lower ? AsciiLower(text) : std::string(text);
  for (std::size_t pos = t.find(s); pos != std::string::npos; pos = t.find(s, pos + 1)) {
    // A hit at byte 0 returns 1, keeping 0 for none.
    if (IsCharBoundary(t, pos)) return static_cast<int>(pos) + 1;
  }
  return 0;
}
