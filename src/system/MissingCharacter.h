#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What stands in CP932 text for the character that `rest` (UTF-8) starts with, where CP932 lacks
// it: 〓 and its code point ("〓U+1F600"), so it neither vanishes nor makes two different names
// equal; 〓 alone where `rest` starts with a byte that is no UTF-8. Appends it to `out` and
// returns how many bytes of `rest` it stands for. Both systems' converters use it, so a table
// reads the same everywhere.
std::size_t AppendMissingCharacter(std::string_view rest, std::string& out);
