#include "data/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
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
  // One pass that stops at a NUL as well as at a line end, so the text is looked at once, eight
  // bytes at a time: the lowest flagged byte of a word is the first CR, LF or NUL in it (a
  // borrow can flag bytes only above a true one).
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  const auto zeros = [](std::uint64_t w) { return (w - kOnes) & ~w & kHigh; };
  for (;;) {
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      const std::uint64_t flagged =
          zeros(word) | zeros(word ^ (kOnes * '\r')) | zeros(word ^ (kOnes * '\n'));
      if (flagged != 0) {
        // The word's first byte is its lowest on a little-endian machine, its highest otherwise.
        p += (std::endian::native == std::endian::little ? std::countr_zero(flagged)
                                                         : std::countl_zero(flagged)) /
             8;
        break;
      }
      p += 8;
    }
    while (p != end && *p != '\0' && *p != '\r' && *p != '\n')
      ++p;
    if (p == end || *p == '\0') break;
    lines.emplace_back(start, static_cast<std::size_t>(p - start));
    if (*p == '\r' && p + 1 != end && p[1] == '\n') ++p;
    start = ++p;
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
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowCannotOpen(PathForMessage(path));
  // Room for the size the file has now, and one byte more to see its end in the same read; a
  // file that grows meanwhile is read on to its end.
  struct stat status {};
  const std::size_t expected =
      fstat(fd, &status) == 0 && status.st_size > 0 ? static_cast<std::size_t>(status.st_size) : 0;
  std::string bytes(expected + 1, '\0');
  std::size_t size = 0;
  for (;;) {
    if (size == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t got = read(fd, bytes.data() + size, bytes.size() - size);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      close(fd);
      ThrowCannotOpen(PathForMessage(path));
    }
    size += static_cast<std::size_t>(got);
  }
  close(fd);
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
