#pragma once

#include <string_view>

// 1-based byte position of the first occurrence of `sub` in `text` that starts on a character
// boundary, 0 when there is none or either text is empty. With `lower`, A-Z in both texts count
// as a-z first.
int ContainsText(std::string_view sub, std::string_view text, bool lower);
