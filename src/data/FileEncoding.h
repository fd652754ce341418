#pragma once

#include <string_view>

// How the bytes of a table or list file are read. Players edit tables on Linux, where editors
// save UTF-8; the game's own files are CP932.
enum class FileEncoding {
  kCp932,
  kUtf8,         // valid UTF-8 with at least one multi-byte character
  kUtf8WithBom,  // starts with EF BB BF, which is dropped
};

// UTF-8 when the text (up to its first NUL, which ends it) starts with a UTF-8 byte-order mark,
// or is valid UTF-8 (shortest forms, no surrogates, nothing past U+10FFFF) and holds at least one
// multi-byte character; CP932 otherwise. Japanese CP932 text does not pass: its lead bytes
// 0x81-0x9F are UTF-8 continuation bytes, and its trail bytes would have to continue every
// sequence a lead byte 0xC2-0xF4 starts. Pure ASCII is the same in both and stays CP932.
FileEncoding DetectFileEncoding(std::string_view bytes);
