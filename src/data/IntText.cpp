/*
 * Turns text into an int32 through one parser that reports failure as an empty optional; the two
 * public functions differ only in what they make of that, a thrown Failure or the caller's
 * fallback.
 */
#include "data/IntText.h"

#include <optional>

#include "data/Failure.h"

namespace {

int DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') v = c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v;
}

std::optional<std::int32_t> Parse(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ')
    ++i;
  bool negative = false;
  int base = 10;
  std::string_view rest = text.substr(i);
  if (rest.starts_with("0x") || rest.starts_with("0X")) {
    base = 16;
    i += 2;
  } else if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
    base = 16;
    i += 1;
  } else if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    // A sign and a hexadecimal prefix exclude each other: "-$10" fails, since '$' is no decimal
    // digit.
    negative = rest[0] == '-';
    i += 1;
  }
  // No digits follow: "", "-" and "$" all end here.
  if (i == text.size()) return std::nullopt;
  // Accumulate in 64 bits and stop as soon as the magnitude leaves the int32 range.
  const long long limit = negative ? 2147483648LL : 2147483647LL;
  long long magnitude = 0;
  for (; i < text.size(); ++i) {
    const int d = DigitValue(text[i], base);
    if (d < 0) return std::nullopt;
    magnitude = magnitude * base + d;
    // Hexadecimal has the same limit: "$7FFFFFFF" passes, "$80000000" does not, while
    // "-2147483648" just fits.
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
  const std::optional<std::int32_t> value = Parse(text);
  if (!value) ThrowNotAnInteger(text);
  return *value;
}

std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback) {
  return Parse(text).value_or(fallback);
}
