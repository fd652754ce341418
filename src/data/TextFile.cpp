#include "data/TextFile.h"

#include <fstream>
#include <iterator>

#include "data/Encoding.h"
#include "data/Failure.h"

namespace {
std::function<bool(const std::filesystem::path&)>& OpenFailure() {
  static std::function<bool(const std::filesystem::path&)> fails;
  return fails;
}
}  // namespace

std::vector<std::string> SplitLines(std::string_view bytes) {
  const std::size_t nul = bytes.find('\0');
  if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(bytes.substr(start, i - start));
      i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

std::string PathForMessage(const std::filesystem::path& path) { return Utf8ToCp932(path.string()); }

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::error_code ec;
  const bool regular = std::filesystem::is_regular_file(path, ec);
  if (!regular || (OpenFailure() && OpenFailure()(path))) ThrowCannotOpen(PathForMessage(path));
  std::ifstream in(path, std::ios::binary);
  if (!in) ThrowCannotOpen(PathForMessage(path));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) ThrowCannotOpen(PathForMessage(path));
  return bytes;
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  return SplitLines(ReadFileBytes(path));
}

void SetOpenFailureForTests(std::function<bool(const std::filesystem::path&)> fails) {
  OpenFailure() = std::move(fails);
}
