#pragma once

#include <cstddef>
#include <string_view>

// How much of `bytes`, read from a stream of UTF-8 text, can be shown now: all but a character
// its last bytes begin and the next read completes. A byte that can begin no character of that
// length counts as complete (it shows as a replacement character, as it would later).
inline std::size_t CompleteUtf8Length(std::string_view bytes) {
  // A character is at most four bytes: its lead byte is among the last four.
  const std::size_t n = bytes.size();
  for (std::size_t back = 1; back <= 4 && back <= n; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[n - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = byte >= 0xF8   ? 1
                               : byte >= 0xF0 ? 4
                               : byte >= 0xE0 ? 3
                               : byte >= 0xC0 ? 2
                                              : 1;
    return length > back ? n - back : n;
  }
  return n;
}
