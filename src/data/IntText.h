#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The program's one text-to-integer conversion: leading blanks, then either an optional sign and
// decimal digits, or "$", "x", "X", "0x", "0X" and hexadecimal digits, to the end of the text.
// Anything else, no digits, or a value outside int32 throws "'%s' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

// Same rule; `fallback` instead of a failure.
std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback);

// Two's-complement sum, wrapping like the 32-bit arithmetic the figures are defined with.
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Plain decimal: optional "-", digits, no leading zeros.
inline std::string IntToStr(std::int32_t value) { return std::to_string(value); }
