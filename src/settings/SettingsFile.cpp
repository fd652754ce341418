#include "settings/SettingsFile.h"

#include <fstream>
#include <iterator>

#include "data/Failure.h"
#include "data/IntText.h"
#include "data/TextFile.h"
#include "data/TextRules.h"
#include "data/Texts.h"
#include "system/FileAccess.h"

namespace fs = std::filesystem;

namespace {
std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  return text;
}

// The section name of a "[name]" line, or false for any other line.
bool SectionName(std::string_view line, std::string_view* name) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return false;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return false;
  *name = Trim(line.substr(1, close - 1));
  return true;
}

// The key of a "key=value" line (not a comment), or false.
bool KeyOf(std::string_view line, std::string_view* key, std::string_view* value) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';') return false;
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  *key = Trim(line.substr(0, eq));
  *value = Trim(line.substr(eq + 1));
  return true;
}

// "%s に書き込めません" for the settings file at `path`, naming `written` (the file the write
// went to: the link's target where `path` is a link) below it.
[[noreturn]] void ThrowCannotWrite(const fs::path& path, const fs::path& written) {
  throw Failure(Say(Text::kCannotWrite, {PathForMessage(path)}), os::PathToUtf8(written));
}

// The file a save replaces: `path` itself, or, where it is a symbolic link (or a chain of them),
// the file it leads to, so the link stays a link and its target gets the new settings.
fs::path SaveTarget(const fs::path& path) {
  fs::path file = path;
  std::error_code ec;
  // Link by link, so a link that leads to no file yet still gives the file to make; a loop of
  // links ends at the system's own limit of 40.
  for (int hops = 0; hops < 40 && fs::is_symlink(file, ec); ++hops) {
    const fs::path next = fs::read_symlink(file, ec);
    if (ec) break;
    file = next.is_absolute() ? next : (file.parent_path() / next).lexically_normal();
  }
  return file;
}

}  // namespace

SettingsFile SettingsFile::Load(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return FromBytes(
      std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

SettingsFile SettingsFile::FromBytes(std::string bytes) {
  SettingsFile file;
  file.m_bytes = std::move(bytes);
  return file;
}

std::vector<SettingsFile::Line> SettingsFile::SplitRaw() const {
  std::vector<Line> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < m_bytes.size(); ++i) {
    if (m_bytes[i] != '\n' && m_bytes[i] != '\r') continue;
    lines.push_back({start, i});
    if (m_bytes[i] == '\r' && i + 1 < m_bytes.size() && m_bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < m_bytes.size()) lines.push_back({start, m_bytes.size()});
  return lines;
}

bool SettingsFile::Find(std::string_view section, std::string_view key,
                        std::string_view* value) const {
  const std::string_view bytes = m_bytes;
  bool in_section = false;
  bool seen_section = false;
  for (const Line& l : SplitRaw()) {
    const std::string_view line = bytes.substr(l.begin, l.end - l.begin);
    std::string_view name, k;
    if (SectionName(line, &name)) {
      // Only the first section of a name counts, as the profile functions read it.
      if (seen_section) return false;
      in_section = EqualsFolded(name, section);
      seen_section = in_section;
      continue;
    }
    if (in_section && KeyOf(line, &k, value) && EqualsFolded(k, key)) return true;
  }
  return false;
}

std::int32_t SettingsFile::ReadInteger(std::string_view section, std::string_view key,
                                       std::int32_t fallback) const {
  std::string_view value;
  if (!Find(section, key, &value)) return fallback;
  return StrToIntDef(value, fallback);
}

bool SettingsFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

std::string SettingsFile::ReadString(std::string_view section, std::string_view key,
                                     std::string_view fallback) const {
  std::string_view value;
  return std::string(Find(section, key, &value) ? value : fallback);
}

void SettingsFile::WriteInteger(std::string_view section, std::string_view key,
                                std::int32_t value) {
  WriteString(section, key, IntToStr(value));
}

void SettingsFile::WriteString(std::string_view section, std::string_view key,
                               std::string_view value) {
  const std::string new_line = std::string(key) + "=" + std::string(value);
  const std::string_view bytes = m_bytes;
  bool in_section = false;
  bool seen_section = false;
  std::size_t insert_at = std::string::npos;  // after the section's last non-blank line
  for (const Line& l : SplitRaw()) {
    const std::string_view line = bytes.substr(l.begin, l.end - l.begin);
    std::string_view name, k, v;
    if (SectionName(line, &name)) {
      if (seen_section) break;
      in_section = EqualsFolded(name, section);
      seen_section = in_section;
      if (in_section) insert_at = l.end;
      continue;
    }
    if (!in_section) continue;
    if (KeyOf(line, &k, &v) && EqualsFolded(k, key)) {
      m_bytes.replace(l.begin, l.end - l.begin, new_line);
      return;
    }
    if (!Trim(line).empty()) insert_at = l.end;
  }
  if (insert_at == std::string::npos) {
    if (!m_bytes.empty() && m_bytes.back() != '\n' && m_bytes.back() != '\r') m_bytes += "\r\n";
    m_bytes += "[" + std::string(section) + "]\r\n" + new_line + "\r\n";
    return;
  }
  // insert_at is the end of a line's text; put the new line after that line's end.
  std::size_t after = insert_at;
  if (after < m_bytes.size() && m_bytes[after] == '\r') ++after;
  if (after < m_bytes.size() && m_bytes[after] == '\n') ++after;
  if (after == insert_at) {
    m_bytes.insert(after, "\r\n" + new_line);
  } else {
    m_bytes.insert(after, new_line + "\r\n");
  }
}

void SettingsFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteInteger(section, key, value ? 1 : 0);
}

void SettingsFile::Save(const fs::path& path) const {
  const fs::path target = SaveTarget(path);
  if (os::IsReadOnlyFile(target) || !os::ReplaceFile(target, m_bytes)) {
    ThrowCannotWrite(path, target);
  }
}
