#pragma once

#include <string>
#include <string_view>

// Byte rules shared by every comparison of the program. Texts are CP932 bytes.

// True for a CP932 lead byte (0x81-0x9F, 0xE0-0xFC): the byte and the next form one character.
constexpr bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// True when a character starts at byte `pos` of `text` (a lead byte's partner is no start).
bool IsCharBoundary(std::string_view text, std::size_t pos);

// 'a'..'z' become 'A'..'Z'; every other byte stays. Applied to every byte of a text, it folds
// second bytes of double-byte characters too: the byte-wise rule of sorting and name matching.
constexpr unsigned char FoldUpper(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') ? static_cast<unsigned char>(byte - 0x20) : byte;
}

// The code page's own lower-casing: single-byte 'A'..'Z' become 'a'..'z'; a double-byte
// character stays whole, also where its second byte is a letter (ア 0x83 0x41 is no ヂ 0x83 0x61).
// Keeps the length.
std::string AsciiLower(std::string_view text);

// Order of two texts with a-z folded to capitals: the first differing pair of unsigned bytes
// decides (left minus right), else the shorter text first (length difference).
int CompareFolded(std::string_view left, std::string_view right);

// Same length and equal once a-z are folded to capitals.
bool EqualsFolded(std::string_view left, std::string_view right);

// Byte containment, case-sensitive; a match may begin on a second byte.
inline bool ContainsBytes(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}
