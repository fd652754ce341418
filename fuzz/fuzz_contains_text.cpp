// ContainsText, the map window's name search test, against a walk over the text's character
// starts: the first place where the searched text begins on a character boundary, 1-based. The
// case-free comparison lowers one-byte letters only.
//
// Input: a byte whose low bit asks for the case-free comparison, then the searched text and the
// text to search in, separated by 0xFF.

#include "FuzzSupport.h"
#include "mapwindow/MatchesLiblary.h"

namespace {
int Reference(std::string_view sub, std::string_view text, bool lower) {
  if (sub.empty() || text.empty()) return 0;
  const std::string s = lower ? fuzz::ReferenceCharsLower(sub) : std::string(sub);
  const std::string t = lower ? fuzz::ReferenceCharsLower(text) : std::string(text);
  for (std::size_t at = 0; at < t.size();) {
    if (t.compare(at, s.size(), s) == 0 && at + s.size() <= t.size())
      return static_cast<int>(at) + 1;
    const auto b = static_cast<unsigned char>(t[at]);
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    at += lead ? 2 : 1;
  }
  return 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::vector<std::string_view> pieces = fuzz::Pieces(data + 1, size - 1, 2);
  const std::string_view sub = pieces[0];
  const std::string_view text = pieces.size() > 1 ? pieces[1] : "";
  const bool lower = data[0] & 1;
  FUZZ_CHECK(ContainsText(sub, text, lower) == Reference(sub, text, lower));
  return 0;
}
