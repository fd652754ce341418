#include "data/Lines.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>
#include <cstdint>
#include <cstring>

// Tables run to tens of megabytes and are split at every start, so the text is looked at sixteen
// bytes at a time where the machine has the vector instructions for it, else eight at a time:
// the lowest flagged byte of a word is the first CR, LF or NUL in it (a borrow can flag bytes
// only above a true one).
const char* NextLineStop(const char* p, const char* const end) {
#if defined(__SSE2__)
  const __m128i nul = _mm_setzero_si128();
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v, nul),
                                     _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
    if (mask != 0) return p + std::countr_zero(mask);
    p += 16;
  }
#endif
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  const auto zeros = [](std::uint64_t w) { return (w - kOnes) & ~w & kHigh; };
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    const std::uint64_t flagged =
        zeros(word) | zeros(word ^ (kOnes * '\r')) | zeros(word ^ (kOnes * '\n'));
    if (flagged != 0) {
      // The word's first byte is its lowest on a little-endian machine, its highest otherwise.
      return p + (std::endian::native == std::endian::little ? std::countr_zero(flagged)
                                                             : std::countl_zero(flagged)) /
                     8;
    }
    p += 8;
  }
  while (p != end && *p != '\0' && *p != '\r' && *p != '\n')
    ++p;
  return p;
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> views;
  SplitLineViews(bytes, views);
  return std::vector<std::string>(views.begin(), views.end());
}
