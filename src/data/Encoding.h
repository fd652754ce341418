#pragma once

#include <string>
#include <string_view>

// CP932 <-> UTF-8 with the Windows mapping (0x81 0x60 is U+FF5E). Bytes that do not convert
// become U+FFFD (to UTF-8) or '?' (to CP932); neither direction fails.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);

// True when every byte sequence of `cp932` converts.
bool IsValidCp932(std::string_view cp932);
