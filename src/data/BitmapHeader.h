#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The first bytes of a bitmap file that BitmapShortfall reads: its two headers at their largest.
inline constexpr std::size_t kBitmapHeadSize = 14 + 124;

// Why the Windows bitmap of `size` bytes that begins with `head` (its first kBitmapHeadSize
// bytes, or all it has) cannot be drawn as its header says, in words (UTF-8): cut short,
// within its headers or within its pixels, a header that gives more bytes than the file holds,
// no pixels at all (a width or height of 0). Nothing when its headers and length agree, or when
// it does not start with "BM" and a header of a known size (then the decoder judges). A decoder
// fills what a short file lacks with black, so these are refused before it sees them.
std::optional<std::string> BitmapShortfall(std::string_view head, std::uint64_t size);
