#include "data/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

void SplitLineViews(std::string_view bytes, std::vector<std::string_view>& lines) {
  lines.clear();
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  const char* start = p;
  // One pass that stops at a NUL as well as at a line end, so the text is looked at once.
  for (; p != end; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c > '\r') continue;
    if (c == '\0') break;
    if (c != '\r' && c != '\n') continue;
    lines.emplace_back(start, static_cast<std::size_t>(p - start));
    if (c == '\r' && p + 1 != end && p[1] == '\n') ++p;
    start = p + 1;
  }
  if (p != start) lines.emplace_back(start, static_cast<std::size_t>(p - start));
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> views;
  SplitLineViews(bytes, views);
  return std::vector<std::string>(views.begin(), views.end());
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

std::string_view ReadFileAt(int folder_fd, const char* name, const std::filesystem::path& folder,
                            bool listed_regular, std::vector<char>& buffer) {
  const auto cannot_open = [&] { ThrowCannotOpen(PathForMessage(folder / name)); };
  if (!listed_regular) {
    // Checked before the open: opening a FIFO for reading would wait for a writer.
    struct stat status {};
    if (fstatat(folder_fd, name, &status, 0) != 0 || !S_ISREG(status.st_mode)) cannot_open();
  }
  if (OpenFailure() && OpenFailure()(folder / name)) cannot_open();
  const int fd = openat(folder_fd, name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) cannot_open();
  if (buffer.size() < 65536) buffer.resize(65536);
  std::size_t size = 0;
  for (;;) {
    const ssize_t got = read(fd, buffer.data() + size, buffer.size() - size);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      close(fd);
      cannot_open();
    }
    size += static_cast<std::size_t>(got);
    if (size == buffer.size()) buffer.resize(buffer.size() * 2);
  }
  close(fd);
  return std::string_view(buffer.data(), size);
}

void SetOpenFailureForTests(std::function<bool(const std::filesystem::path&)> fails) {
  OpenFailure() = std::move(fails);
}
