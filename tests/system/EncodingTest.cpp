// The converter gives the same bytes and the same stand-ins on every system. Linux converts with
// glibc's CP932, Windows with its own code page 932, and the two part on a few characters; the
// program must read and match a table alike on both.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "system/Encoding.h"

namespace {
// FNV-1a, 64 bits, as hex.
std::string Fingerprint(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}
}  // namespace

// Where Windows' code page 932 and glibc's CP932 part, and where duplicates of one character
// meet (JIS, NEC row 13, IBM extensions, NEC-selected IBM extensions): the bytes glibc gives.
TEST(Cp932Encoding, CharactersWhereTheSystemsPart) {
  struct Case {
    const char* what;
    const char* utf8;
    std::string_view cp932;
  };
  // clang-format off
  const Case cases[] = {
      {"U+0080: Windows writes 0x80", "\u0080", "\x81\xAC" "U+0080"},
      {"U+F8F0: Windows writes 0xA0", "\uF8F0", "\x81\xAC" "U+F8F0"},
      {"U+F8F1: Windows writes 0xFD", "\uF8F1", "\x81\xAC" "U+F8F1"},
      {"U+F8F2: Windows writes 0xFE", "\uF8F2", "\x81\xAC" "U+F8F2"},
      {"U+F8F3: Windows writes 0xFF", "\uF8F3", "\x81\xAC" "U+F8F3"},
      {"wave dash 〜, JIS form", "\u301C", "\x81\x60"},
      {"fullwidth tilde ～", "\uFF5E", "\x81\x60"},
      {"em dash —, JIS form", "\u2014", "\x81\x5C"},
      {"double bar ‖, JIS form", "\u2016", "\x81\x61"},
      {"minus sign −, JIS form", "\u2212", "\x81\x7C"},
      {"cent ¢, JIS form", "\u00A2", "\x81\x91"},
      {"pound £, JIS form", "\u00A3", "\x81\x92"},
      {"not ¬, JIS form", "\u00AC", "\x81\xCA"},
      {"yen ¥, JIS Roman", "\u00A5", "\x5C"},
      {"overline ‾, JIS Roman", "\u203E", "\x7E"},
      {"ⅰ: IBM extension before NEC-selected", "\u2170", "\xFA\x40"},
      {"Ⅰ: NEC row 13 before IBM extension", "\u2160", "\x87\x54"},
      {"∵: JIS before NEC row 13 and IBM", "\u2235", "\x81\xE6"},
      {"private use U+E000", "\uE000", "\xF0\x40"},
      {"broken bar ¦: no best fit to |", "\u00A6", "\x81\xAC" "U+00A6"},
      {"copyright ©: no best fit to c", "\u00A9", "\x81\xAC" "U+00A9"},
      {"emoji, beyond the plane", "\U0001F600", "\x81\xAC" "U+1F600"},
      {"no UTF-8: a stray continuation byte", "a\x80" "b", "a\x81\xAC" "b"},
      {"no UTF-8: a surrogate", "\xED\xA0\x80", "\x81\xAC" "U+D800"},
      {"no UTF-8: cut short", "\xE3\x81", "\x81\xAC\x81\xAC"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.cp932, Utf8TextToCp932(c.utf8));
  }
  EXPECT_EQ("a????b", Utf8ToCp932("a\U0001F600b")) << "one ? a byte";
}

TEST(Cp932Encoding, BytesWhereTheSystemsPart) {
  struct Case {
    const char* what;
    std::string_view cp932;
    const char* utf8;
  };
  // clang-format off
  const Case cases[] = {
      {"0x80: Windows reads U+0080", "\x80", "\uFFFD"},
      {"0xA0", "\xA0", "\uFFFD"},
      {"0xFD", "\xFD", "\uFFFD"},
      {"0x81 0x60 is ～", "\x81\x60", "\uFF5E"},
      {"0x81 0x5C is ―", "\x81\x5C", "\u2015"},
      {"NEC-selected 0xED 0x40", "\xED\x40", "\u7E8A"},
      {"IBM 0xFA 0x40", "\xFA\x40", "\u2170"},
      {"0x5C", "\x5C", "\\"},
      {"user-defined 0xF0 0x40", "\xF0\x40", "\uE000"},
      {"lead byte at the end", "a\x81", "a\uFFFD"},
      {"lead byte without its partner", "\x81\x20", "\uFFFD "},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.utf8, Cp932ToUtf8(c.cp932));
  }
  EXPECT_FALSE(IsValidCp932("\x80"));
  EXPECT_TRUE(IsValidCp932("\x83\x5C"));
}

// Every character of the basic plane encoded, and every pair of bytes decoded, each followed by a
// line end, fingerprinted. The fingerprints are glibc's (Debian 12): any character converted
// otherwise on another system changes them.
TEST(Cp932Encoding, EveryCharacterAsGlibcConvertsIt) {
  // One character at a time: glibc takes long over a text where most characters fail.
  std::string stand_ins;
  std::string marks;
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string utf8 = Utf8Of(c);
    stand_ins += Utf8TextToCp932(utf8) + '\n';
    marks += Utf8ToCp932(utf8) + '\n';
  }
  EXPECT_EQ("71855674956231ca", Fingerprint(stand_ins)) << "Utf8TextToCp932";
  EXPECT_EQ("06468f2458671259", Fingerprint(marks)) << "Utf8ToCp932";

  std::string pairs;
  for (unsigned pair = 0; pair < 0x10000; ++pair) {
    pairs += static_cast<char>(pair >> 8);
    pairs += static_cast<char>(pair & 0xFF);
    pairs += '\n';
  }
  EXPECT_EQ("3c50cd10b134a07b", Fingerprint(Cp932ToUtf8(pairs))) << "Cp932ToUtf8";
  std::string decoded;
  Cp932Decoder().Decode(pairs, decoded);
  EXPECT_EQ("3c50cd10b134a07b", Fingerprint(decoded)) << "Cp932Decoder";
}
