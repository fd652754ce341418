#include "data/TextFile.h"

#include <algorithm>
#include <cstdio>
#include <memory>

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
  // Room for every line at once: a CR LF file has as many CRs as LFs, an LF or CR file as many
  // of one as it has line ends.
  lines.reserve(std::max(std::count(bytes.begin(), bytes.end(), '\n'),
                         std::count(bytes.begin(), bytes.end(), '\r')) +
                1);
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

std::string ReadFileBytes(const std::filesystem::path& path, bool listed_regular) {
  std::error_code ec;
  // Checked before the open: opening a FIFO for reading would wait for a writer.
  const bool regular = listed_regular || std::filesystem::is_regular_file(path, ec);
  if (!regular || (OpenFailure() && OpenFailure()(path))) ThrowCannotOpen(PathForMessage(path));
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  if (!file) ThrowCannotOpen(PathForMessage(path));
  // Unbuffered: fread reads straight into the string, with no stream buffer to allocate.
  std::setvbuf(file.get(), nullptr, _IONBF, 0);
  // Most files fit the first read; a longer one goes on straight into the string, doubling it.
  char head[4096];
  std::string bytes(head, std::fread(head, 1, sizeof head, file.get()));
  std::size_t size = bytes.size();
  while (size == bytes.size() && !std::feof(file.get()) && !std::ferror(file.get())) {
    bytes.resize(size * 2);
    size += std::fread(bytes.data() + size, 1, bytes.size() - size, file.get());
  }
  if (std::ferror(file.get())) ThrowCannotOpen(PathForMessage(path));
  bytes.resize(size);
  return bytes;
}

std::vector<std::string> ReadLines(const std::filesystem::path& path, bool listed_regular) {
  return SplitLines(ReadFileBytes(path, listed_regular));
}

void SetOpenFailureForTests(std::function<bool(const std::filesystem::path&)> fails) {
  OpenFailure() = std::move(fails);
}
