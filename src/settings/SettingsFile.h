#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A Windows profile (INI) file held in memory: read with the profile rules (section and key names
// without regard to ASCII case, values trimmed of blanks, the first section and key of a name
// win), changed key by key, and saved by atomic replacement. Every line the program does not
// change keeps its bytes: other sections, keys, comments and line ends.
class SettingsFile {
 public:
  SettingsFile() = default;

  // The file's content; a missing or unreadable file reads as empty (every key at its default).
  static SettingsFile Load(const std::filesystem::path& path);
  static SettingsFile FromBytes(std::string bytes);

  // The value, or `fallback` when the section, key or an integer value is missing. Decimal, or
  // hexadecimal after "0x" or "$".
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t fallback) const;
  // An integer read; any non-zero value is true.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
  // The value as stored, blanks around it trimmed, or `fallback` when the key is missing.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;

  // Replaces the key's value in place, or adds the key at the end of its section, or the
  // section at the end of the file.
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  // `value` must hold no line end.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  const std::string& Bytes() const { return m_bytes; }

  // Writes a temporary file beside `path`, flushes it and renames it over `path`, so the old or
  // the new content stands at any moment. Where `path` is a symbolic link, the file it leads to
  // is replaced so, in that file's folder, and the link is kept. Throws "%s に書き込めません"
  // (the path; the file written to as the failure's file) on failure, and for a read-only
  // file, leaving the old file untouched.
  void Save(const std::filesystem::path& path) const;

 private:
  struct Line {
    std::size_t begin;  // first byte of the line
    std::size_t end;    // one past its last byte, line end excluded
  };
  std::vector<Line> SplitRaw() const;
  // Value text of the key, or false when the section or key is missing.
  bool Find(std::string_view section, std::string_view key, std::string_view* value) const;

  std::string m_bytes;
};
