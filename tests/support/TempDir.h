#pragma once

#include <filesystem>
#include <string_view>

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return m_path; }

  // Writes `bytes` exactly to the relative path, creating folders on the way.
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const;
  // The same for a relative path given as UTF-8 text, made a path as the program makes one (a
  // narrow string would be read in the ANSI code page on Windows).
  std::filesystem::path Write(const char* relative_utf8, std::string_view bytes) const;

 private:
  std::filesystem::path m_path;
};
