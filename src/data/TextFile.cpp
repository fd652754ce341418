#include "data/TextFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "data/Encoding.h"
#include "data/Failure.h"
#include "data/FileEncoding.h"

namespace {
std::function<bool(const std::filesystem::path&)>& OpenFailure() {
  static std::function<bool(const std::filesystem::path&)> fails;
  return fails;
}
}  // namespace

// Tables run to tens of megabytes and are split at every start, so the text is looked at sixteen
// bytes at a time where the machine has the vector instructions for it, else eight at a time:
// the lowest flagged byte of a word is the first CR, LF or NUL in it (a borrow can flag bytes
// only above a true one).
const char* NextLineStop(const char* p, const char* const end) {
#if defined(__SSE2__)
  const __m128i nul = _mm_setzero_si128();
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v, nul),
                                     _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
    if (mask != 0) return p + std::countr_zero(mask);
    p += 16;
  }
#endif
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  const auto zeros = [](std::uint64_t w) { return (w - kOnes) & ~w & kHigh; };
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    const std::uint64_t flagged =
        zeros(word) | zeros(word ^ (kOnes * '\r')) | zeros(word ^ (kOnes * '\n'));
    if (flagged != 0) {
      // The word's first byte is its lowest on a little-endian machine, its highest otherwise.
      return p + (std::endian::native == std::endian::little ? std::countr_zero(flagged)
                                                             : std::countl_zero(flagged)) /
                     8;
    }
    p += 8;
  }
  while (p != end && *p != '\0' && *p != '\r' && *p != '\n')
    ++p;
  return p;
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> views;
  SplitLineViews(bytes, views);
  return std::vector<std::string>(views.begin(), views.end());
}

std::string PathForMessage(const std::filesystem::path& path) { return Utf8ToCp932(path.string()); }

namespace {
// From this size on room is mapped with its pages populated in one call.
constexpr std::size_t kMapFrom = 64 << 10;
}  // namespace

void* AllocateBulk(std::size_t bytes) {
#if defined(MAP_POPULATE)
  if (bytes >= kMapFrom) {
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    return mapped;
  }
#endif
  return ::operator new(bytes);
}

void FreeBulk(void* block, std::size_t bytes) {
  if (block == nullptr) return;
#if defined(MAP_POPULATE)
  if (bytes >= kMapFrom) {
    munmap(block, bytes);
    return;
  }
#endif
  ::operator delete(block);
}

ByteBlock::ByteBlock(std::size_t room)
    : m_data(room == 0 ? nullptr : static_cast<char*>(AllocateBulk(room))), m_room(room) {}

ByteBlock& ByteBlock::operator=(ByteBlock&& other) noexcept {
  if (this != &other) {
    Free();
    m_data = std::exchange(other.m_data, nullptr);
    m_room = std::exchange(other.m_room, 0);
    m_size = std::exchange(other.m_size, 0);
  }
  return *this;
}

void ByteBlock::Grow() {
  ByteBlock larger(m_room == 0 ? 4096 : m_room * 2);
  if (m_size > 0) std::memcpy(larger.m_data, m_data, m_size);
  larger.m_size = m_size;
  *this = std::move(larger);
}

void ByteBlock::Free() {
  FreeBulk(m_data, m_room);
  m_data = nullptr;
  m_room = 0;
  m_size = 0;
}

namespace {
// The file's bytes exactly as they are, in a block of their own.
ByteBlock ReadFileBlockAsIs(const std::filesystem::path& path, bool listed_regular);

// A file's text as the program's CP932: UTF-8 text (FileEncoding) converted, its byte-order mark
// dropped; anything else kept byte for byte. Empty when the bytes are kept as they are.
std::optional<std::string> Utf8AsCp932(std::string_view bytes) {
  switch (DetectFileEncoding(bytes)) {
    case FileEncoding::kCp932:
      return std::nullopt;
    case FileEncoding::kUtf8WithBom:
      bytes.remove_prefix(3);
      [[fallthrough]];
    case FileEncoding::kUtf8:
      break;
  }
  return Utf8TextToCp932(bytes);
}
}  // namespace

ByteBlock ReadFileBlock(const std::filesystem::path& path, bool listed_regular) {
  ByteBlock block = ReadFileBlockAsIs(path, listed_regular);
  std::optional<std::string> converted = Utf8AsCp932(block.View());
  if (!converted) return block;
  ByteBlock text(converted->size() + 1);
  std::memcpy(text.Data(), converted->data(), converted->size());
  text.SetSize(converted->size());
  return text;
}

namespace {
ByteBlock ReadFileBlockAsIs(const std::filesystem::path& path, bool listed_regular) {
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
  ByteBlock block(expected + 1);
  for (;;) {
    if (block.Size() == block.Room()) block.Grow();
    const ssize_t got = read(fd, block.Data() + block.Size(), block.Room() - block.Size());
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      close(fd);
      ThrowCannotOpen(PathForMessage(path));
    }
    block.SetSize(block.Size() + static_cast<std::size_t>(got));
  }
  close(fd);
  return block;
}
}  // namespace

std::string ReadFileBytes(const std::filesystem::path& path, bool listed_regular) {
  return std::string(ReadFileBlock(path, listed_regular).View());
}

std::vector<std::string> ReadLines(const std::filesystem::path& path, bool listed_regular) {
  return SplitLines(ReadFileBlock(path, listed_regular).View());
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
  std::optional<std::string> converted = Utf8AsCp932(std::string_view(buffer.data(), size));
  if (!converted) return std::string_view(buffer.data(), size);
  if (buffer.size() < converted->size()) buffer.resize(converted->size());
  std::memcpy(buffer.data(), converted->data(), converted->size());
  return std::string_view(buffer.data(), converted->size());
}

void SetOpenFailureForTests(std::function<bool(const std::filesystem::path&)> fails) {
  OpenFailure() = std::move(fails);
}
