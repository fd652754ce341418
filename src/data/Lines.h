#pragma once

#include <string>
#include <string_view>
#include <vector>

// Lines of a text: ends at CR, LF or CR LF; a NUL ends the text; no byte-order mark handling; a
// final line end adds no empty line.
std::vector<std::string> SplitLines(std::string_view bytes);

// The first CR, LF or NUL at or after `p`, or `end`.
const char* NextLineStop(const char* p, const char* end);

// The same lines as views into `bytes`, written into `lines` (emptied first; its room is kept, so
// a caller that reuses it allocates nothing per file).
template <class Allocator>
void SplitLineViews(std::string_view bytes, std::vector<std::string_view, Allocator>& lines) {
  lines.clear();
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  const char* start = p;
  // One pass that stops at a NUL as well as at a line end, so the text is looked at once.
  for (;;) {
    p = NextLineStop(p, end);
    if (p == end || *p == '\0') break;
    lines.emplace_back(start, static_cast<std::size_t>(p - start));
    if (*p == '\r' && p + 1 != end && p[1] == '\n') ++p;
    start = ++p;
  }
  if (p != start) lines.emplace_back(start, static_cast<std::size_t>(p - start));
}
