#pragma once

// Helpers shared by the fuzz targets: cutting an input into pieces, checks that stop the run,
// a scratch folder, and plain reference versions of the byte rules the targets compare against.
// The references are written as directly as the rules read, one byte at a time, and share no
// code with the program.

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "data/FileEncoding.h"
#include "system/Encoding.h"

// A failed check is a finding: libFuzzer saves the input as a crash.
#define FUZZ_CHECK(cond)                                                             \
  do {                                                                               \
    if (!(cond)) {                                                                   \
      std::fprintf(stderr, "check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
      std::abort();                                                                  \
    }                                                                                \
  } while (0)

namespace fuzz {

// What the program reads from a file holding `bytes`: a UTF-8 file converted to CP932 (its
// byte-order mark dropped), any other file byte for byte. The detection and the conversion have
// targets of their own; here they only say what the readers should give.
inline std::string AsRead(std::string_view bytes) {
  switch (DetectFileEncoding(bytes)) {
    case FileEncoding::kCp932:
      return std::string(bytes);
    case FileEncoding::kUtf8WithBom:
      bytes.remove_prefix(3);
      break;
    case FileEncoding::kUtf8:
      break;
  }
  return Utf8TextToCp932(bytes);
}

// The input cut at each 0xFF byte into at most `max_pieces` pieces; the last piece keeps the rest,
// 0xFF included. No CP932 text holds 0xFF, so seeds written as text stay readable.
inline std::vector<std::string_view> Pieces(const std::uint8_t* data, std::size_t size,
                                            std::size_t max_pieces) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> pieces;
  while (pieces.size() + 1 < max_pieces) {
    const std::size_t cut = rest.find('\xFF');
    if (cut == std::string_view::npos) break;
    pieces.push_back(rest.substr(0, cut));
    rest.remove_prefix(cut + 1);
  }
  pieces.push_back(rest);
  return pieces;
}

// One folder per fuzzing process, under $FUZZ_SCRATCH (fuzz/run.sh sets it and removes it, also
// after a crash, which skips the removal at exit), else on tmpfs where there is one.
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (const char* scratch = std::getenv("FUZZ_SCRATCH"); scratch && *scratch) base = scratch;
    if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
    std::filesystem::path path = base / ("tarnwick-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path, ec);
    std::filesystem::create_directories(path);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchFolder(), ignored);
    });
    return path;
  }();
  return folder;
}

// Writes `bytes` as the whole file at `path` (plain system calls: the targets write one a run).
inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  FUZZ_CHECK(fd >= 0);
  FUZZ_CHECK(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// The whole-number rule: leading blanks; "0x", "0X", "$", "x" or "X" for hexadecimal digits, or
// an optional sign and decimal digits; all to the end of the text, within int32.
inline std::optional<std::int32_t> ReferenceInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ')
    ++i;
  text.remove_prefix(i);
  int base = 10;
  bool negative = false;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) {
    base = 16;
    text.remove_prefix(1);
  } else if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (const char c : text) {
    const bool decimal = c >= '0' && c <= '9';
    const bool hex = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!decimal && !(base == 16 && hex)) return std::nullopt;
  }
  const std::size_t first = text.find_first_not_of('0');
  if (first == std::string_view::npos) return 0;
  text.remove_prefix(first);
  if (text.size() > 12) return std::nullopt;  // far beyond int32 in either base
  std::uint64_t magnitude = 0;
  std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  const std::uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
  if (magnitude > limit) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                            : static_cast<std::int64_t>(magnitude));
}

// A message as Failure::what() gives it: a C string, so it ends at a NUL. The program's texts
// hold no NUL (a text file ends at its first), but the fuzzed ones may.
inline std::string AsWhat(std::string message) { return message.substr(0, message.find('\0')); }

inline std::string NotAnIntegerMessage(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid integer value";
}

// "リストのインデックスが範囲を超えています (n)".
inline std::string ListIndexMessage(long long index) {
  return "\x83\x8A\x83\x58\x83\x67\x82\xCC\x83\x43\x83\x93\x83\x66\x83\x62\x83\x4E\x83\x58\x82\xAA"
         "\x94\xCD\x88\xCD\x82\xF0\x92\xB4\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7 (" +
         std::to_string(index) + ")";
}

// Lines by the text-file rules: CR, LF or CR LF end a line, NUL ends the text, a last line
// needs no line end.
inline std::vector<std::string> ReferenceLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string current;
  bool open = false;
  bool after_cr = false;
  for (const char c : bytes) {
    if (c == '\0') break;
    if (c == '\n' && after_cr) {  // CR LF is one line end
      after_cr = false;
      continue;
    }
    after_cr = c == '\r';
    if (c == '\r' || c == '\n') {
      lines.push_back(current);
      current.clear();
      open = false;
      continue;
    }
    current += c;
    open = true;
  }
  if (open) lines.push_back(current);
  return lines;
}

// Fields between TABs: n TABs give n + 1 fields, the empty text none.
inline std::vector<std::string> ReferenceFields(std::string_view text) {
  std::vector<std::string> fields;
  if (text.empty()) return fields;
  fields.emplace_back();
  for (const char c : text) {
    if (c == '\t') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Index of the first line that begins with `name` and a TAB; -1 if none.
inline long long ReferenceFind(const std::vector<std::string>& lines, std::string_view name) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.size() <= name.size() || line[name.size()] != '\t') continue;
    if (line.compare(0, name.size(), name) == 0) return static_cast<long long>(i);
  }
  return -1;
}

inline unsigned char Upper(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 'a' && b <= 'z') ? static_cast<unsigned char>(b - 32) : b;
}

// Order with a-z taken as A-Z: the first differing byte decides, else the shorter text first.
// Only the sign counts.
inline int ReferenceFoldedOrder(std::string_view left, std::string_view right) {
  for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
    if (Upper(left[i]) != Upper(right[i])) return Upper(left[i]) < Upper(right[i]) ? -1 : 1;
  }
  if (left.size() == right.size()) return 0;
  return left.size() < right.size() ? -1 : 1;
}

// The text cut into its characters, a lead byte and its partner together (a lead byte at the
// very end stands alone), with every one-byte 'A'..'Z' made 'a'..'z'.
inline std::string ReferenceCharsLower(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const auto b = static_cast<unsigned char>(text[at]);
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    const std::size_t length = lead && at + 1 < text.size() ? 2 : 1;
    std::string character(text.substr(at, length));
    if (length == 1 && b >= 'A' && b <= 'Z') character[0] = static_cast<char>(b + 32);
    out += character;
    at += length;
  }
  return out;
}

inline int Sign(long long v) { return (v > 0) - (v < 0); }

}  // namespace fuzz
