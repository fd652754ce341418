#pragma once

#include <optional>
#include <string>
#include <string_view>

// Why the Windows bitmap `file` (its bytes whole) cannot be drawn as its header says, in words
// (UTF-8): cut short, within its headers or within its pixels, a header that gives more bytes
// than the file holds, no pixels at all (a width or height of 0). Nothing when its headers and
// length agree, or when it does not start with "BM" and a header of a known size (then the
// decoder judges). A decoder fills
// what a short file lacks with black, so these are refused before it sees them.
std::optional<std::string> BitmapShortfall(std::string_view file);
