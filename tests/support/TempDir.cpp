/*
 * Makes a folder of its own for a test, writes files into it and removes it at the end.
 */
#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <string>

#include "system/FileAccess.h"

TempDir::TempDir() {
  std::random_device device;
  for (;;) {
    m_path = std::filesystem::temp_directory_path() /
             ("tarnwick-test-" + std::to_string(device()) + std::to_string(device()));
    // False means the name is already taken, so another is tried; other errors throw.
    if (std::filesystem::create_directory(m_path)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // With an error code a failed removal does not throw out of the destructor.
  std::filesystem::remove_all(m_path, ec);
}

std::filesystem::path TempDir::Write(const std::filesystem::path& relative,
                                     std::string_view bytes) const {
  const std::filesystem::path path = m_path / relative;
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps line ends as given, and the temporary stream closes the file before the path
  // is returned.
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::filesystem::path TempDir::Write(const char* relative_utf8, std::string_view bytes) const {
  return Write(os::PathFromUtf8(relative_utf8), bytes);
}
