// NameMatches, the mob search's name test, and the folded text order under it, against byte
// walks: containment byte for byte, or equality with a-z folded; the order's sign.
//
// Input: the typed text and the candidate, separated by 0xFF.

#include "FuzzSupport.h"
#include "data/TextRules.h"
#include "search/SearchRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> pieces = fuzz::Pieces(data, size, 2);
  const std::string_view typed = pieces[0];
  const std::string_view candidate = pieces.size() > 1 ? pieces[1] : "";

  bool contained = false;
  for (std::size_t at = 0; at + typed.size() <= candidate.size() && !contained; ++at)
    contained = candidate.substr(at, typed.size()) == typed;
  const int order = fuzz::ReferenceFoldedOrder(typed, candidate);
  const bool equal = typed.size() == candidate.size() && order == 0;

  FUZZ_CHECK(NameMatches(typed, candidate, true) == contained);
  FUZZ_CHECK(NameMatches(typed, candidate, false) == equal);
  FUZZ_CHECK(fuzz::Sign(CompareFolded(typed, candidate)) == order);
  FUZZ_CHECK(fuzz::Sign(CompareFolded(candidate, typed)) == -order);
  FUZZ_CHECK(EqualsFolded(candidate, typed) == equal);
  return 0;
}
