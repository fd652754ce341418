// The Windows side of Encoding.h: code page 932 through MultiByteToWideChar and
// WideCharToMultiByte, read once into two tables so that every text converts exactly as on Linux
// (glibc's CP932), bytes that do not convert and their stand-ins included.
#include <windows.h>

#include <array>
#include <cstdint>
#include <vector>

#include "system/Encoding.h"
#include "system/MissingCharacter.h"

namespace {

constexpr std::uint16_t kNone = 0xFFFF;  // no character; U+FFFF itself is no CP932 character
constexpr UINT kCp932 = 932;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsCp932LeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// CP932 bytes -> UTF-16: index b for a single byte, (lead << 8 | trail) for a pair.
struct DecodeTable {
  std::vector<std::uint16_t> unit = std::vector<std::uint16_t>(0x10000, kNone);
  DecodeTable() {
    wchar_t out[2];
    for (unsigned b = 0; b < 0x100; ++b) {
      if (IsCp932LeadByte(static_cast<unsigned char>(b))) continue;
      const char in = static_cast<char>(b);
      if (MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, &in, 1, out, 2) == 1) unit[b] = out[0];
    }
    // Windows reads 0x80 as U+0080; glibc has no character there.
    unit[0x80] = kNone;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsCp932LeadByte(static_cast<unsigned char>(lead))) continue;
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
        const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        if (MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, in, 2, out, 2) == 1)
          unit[lead << 8 | trail] = out[0];
      }
    }
  }
};

// UTF-16 code unit -> CP932 bytes (one byte below 0x100, else lead << 8 | trail), or kNone.
struct EncodeTable {
  std::vector<std::uint16_t> bytes = std::vector<std::uint16_t>(0x10000, kNone);
  EncodeTable() {
    // Every character of the plane but the surrogates, in one call; without best fit, a character
    // code page 932 lacks becomes the default '?', told apart from U+003F by its place.
    std::vector<wchar_t> all;
    all.reserve(0x10000);
    for (unsigned c = 0; c < 0x10000; ++c) {
      if (c < 0xD800 || c > 0xDFFF) all.push_back(static_cast<wchar_t>(c));
    }
    std::vector<char> out(all.size() * 2);
    const int n =
        WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, all.data(), static_cast<int>(all.size()),
                            out.data(), static_cast<int>(out.size()), nullptr, nullptr);
    std::size_t at = 0;
    for (std::size_t i = 0; i < all.size() && at < static_cast<std::size_t>(n); ++i) {
      const auto b = static_cast<unsigned char>(out[at]);
      if (IsCp932LeadByte(b) && at + 1 < static_cast<std::size_t>(n)) {
        bytes[all[i]] =
            static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(out[at + 1]));
        at += 2;
      } else {
        if (b != '?' || all[i] == L'?') bytes[all[i]] = b;
        at += 1;
      }
    }
    // Where Windows and glibc part: Windows writes U+0080 and the private U+F8F0 to U+F8F3 as
    // the single bytes 0x80, 0xA0, 0xFD to 0xFF, which no CP932 text holds and glibc refuses;
    // glibc also takes the JIS forms of nine characters Windows maps elsewhere (the wave dash
    // U+301C, so common in text from other systems, is ～ there).
    bytes[0x0080] = kNone;
    for (unsigned c = 0xF8F0; c <= 0xF8F3; ++c)
      bytes[c] = kNone;
    // clang-format off
    const std::pair<std::uint16_t, std::uint16_t> jis_forms[] = {
        {0x00A2, 0x8191},  // ¢
        {0x00A3, 0x8192},  // £
        {0x00A5, 0x005C},  // ¥
        {0x00AC, 0x81CA},  // ¬
        {0x2014, 0x815C},  // — (em dash)
        {0x2016, 0x8161},  // ‖
        {0x203E, 0x007E},  // ‾
        {0x2212, 0x817C},  // − (minus sign)
        {0x301C, 0x8160},  // 〜 (wave dash)
    };
    // clang-format on
    for (const auto& [c, b] : jis_forms)
      bytes[c] = b;
  }
};

const DecodeTable& Decoding() {
  static const DecodeTable table;
  return table;
}

const EncodeTable& Encoding() {
  static const EncodeTable table;
  return table;
}

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | c >> 6));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | c >> 12));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// CP932 to UTF-8: a byte that starts no character (or a lead byte without its partner) becomes
// `bad` and the conversion goes on at the next byte, as glibc's converter does. False when any
// byte did not convert.
bool Decode(std::string_view in, std::string_view bad, std::string& out) {
  const std::vector<std::uint16_t>& unit = Decoding().unit;
  out.clear();
  out.reserve(in.size() * 2);
  bool all_ok = true;
  for (std::size_t i = 0; i < in.size();) {
    const auto b = static_cast<unsigned char>(in[i]);
    std::uint16_t c = kNone;
    std::size_t used = 1;
    if (!IsCp932LeadByte(b)) {
      c = unit[b];
    } else if (i + 1 < in.size()) {
      c = unit[b << 8 | static_cast<unsigned char>(in[i + 1])];
      used = 2;
    }
    if (c == kNone) {
      out.append(bad);
      all_ok = false;
      i += 1;
    } else {
      AppendUtf8(c, out);
      i += used;
    }
  }
  return all_ok;
}

// The character that starts `in`, as glibc's UTF-8 reader takes it: its code point and length,
// or false for a byte that starts none (a stray continuation byte, an overlong form, a
// surrogate, a sequence cut short, anything beyond U+10FFFF).
bool NextUtf8(std::string_view in, char32_t& code, std::size_t& length) {
  const auto byte = [&in](std::size_t i) { return static_cast<unsigned char>(in[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    code = lead;
    length = 1;
    return true;
  }
  char32_t min;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, min = 0x10000;
  } else {
    return false;
  }
  if (in.size() < length) return false;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return false;
    code = code << 6 | (byte(i) & 0x3F);
  }
  return code >= min && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

// UTF-8 to CP932. Where a character does not convert (no UTF-8, or a character CP932 lacks),
// `stand_in(rest, out)` appends what stands for it and returns how many bytes of `rest` it stood
// for, as in the Linux form. False when anything did not convert.
template <class StandIn>
bool Encode(std::string_view in, StandIn stand_in, std::string& out) {
  const std::vector<std::uint16_t>& bytes = Encoding().bytes;
  out.clear();
  out.reserve(in.size());
  bool all_ok = true;
  for (std::size_t i = 0; i < in.size();) {
    char32_t code = 0;
    std::size_t length = 1;
    std::uint16_t b = kNone;
    if (NextUtf8(in.substr(i), code, length) && code < 0x10000) b = bytes[code];
    if (b == kNone) {
      all_ok = false;
      i += stand_in(in.substr(i), out);
      continue;
    }
    if (b > 0xFF) out.push_back(static_cast<char>(b >> 8));
    out.push_back(static_cast<char>(b & 0xFF));
    i += length;
  }
  return all_ok;
}

std::size_t QuestionMark(std::string_view, std::string& out) {
  out.push_back('?');
  return 1;
}

}  // namespace

Cp932Decoder::Cp932Decoder() : m_cd(nullptr) {}

Cp932Decoder::~Cp932Decoder() = default;

void Cp932Decoder::Decode(std::string_view cp932, std::string& utf8) {
  ::Decode(cp932, kReplacement, utf8);
}

std::string Cp932ToUtf8(std::string_view cp932) {
  std::string out;
  Decode(cp932, kReplacement, out);
  return out;
}

std::string Utf8ToCp932(std::string_view utf8) {
  std::string out;
  Encode(utf8, QuestionMark, out);
  return out;
}

std::string Utf8TextToCp932(std::string_view utf8) {
  std::string out;
  Encode(utf8, AppendMissingCharacter, out);
  return out;
}

bool IsValidCp932(std::string_view cp932) {
  std::string out;
  return Decode(cp932, "", out);
}
