#include "data/TextRules.h"

bool IsCharBoundary(std::string_view text, std::size_t pos) {
  std::size_t i = 0;
  while (i < pos) {
    i += IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  }
  return i == pos;
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if (IsLeadByte(byte)) {
      ++i;  // the second byte belongs to the character: never a letter of its own
    } else if (byte >= 'A' && byte <= 'Z') {
      out[i] = static_cast<char>(byte + 0x20);
    }
  }
  return out;
}

int CompareFolded(std::string_view left, std::string_view right) {
  const std::size_t n = left.size() < right.size() ? left.size() : right.size();
  for (std::size_t i = 0; i < n; ++i) {
    const int l = FoldUpper(static_cast<unsigned char>(left[i]));
    const int r = FoldUpper(static_cast<unsigned char>(right[i]));
    if (l != r) return l - r;
  }
  // Lengths of in-memory texts fit an int for every table line the program reads.
  return static_cast<int>(left.size()) - static_cast<int>(right.size());
}

bool EqualsFolded(std::string_view left, std::string_view right) {
  return left.size() == right.size() && CompareFolded(left, right) == 0;
}
