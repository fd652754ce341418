#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// The one failure type of the program: a handler that meets it stops, and the guard around the
// handler shows what() (CP932 bytes) in the error box, with the file it concerns, if any, below.
class Failure : public std::runtime_error {
 public:
  explicit Failure(std::string message_cp932, std::string file_path = {})
      : std::runtime_error(std::move(message_cp932)), m_file_path(std::move(file_path)) {}

  // The full path of the file the failure concerns, as UTF-8 (os::PathToUtf8); may be empty.
  const std::string& FilePath() const { return m_file_path; }

 private:
  std::string m_file_path;
};

// "リストのインデックスが範囲を超えています (%d)": a list was asked for an entry it lacks.
[[noreturn]] void ThrowListIndexError(long long index);

// "ファイル %s は開けません": a file that exists could not be opened or read.
[[noreturn]] void ThrowCannotOpen(std::string_view path_cp932);

// "'%s' is not a valid integer value".
[[noreturn]] void ThrowNotAnInteger(std::string_view text);
