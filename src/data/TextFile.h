#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Lines of a text: ends at CR, LF or CR LF; a NUL ends the text; no byte-order mark handling; a
// final line end adds no empty line.
std::vector<std::string> SplitLines(std::string_view bytes);

// The first CR, LF or NUL at or after `p`, or `end`.
const char* NextLineStop(const char* p, const char* end);

// The same lines as views into `bytes`, written into `lines` (emptied first; its room is kept, so
// a caller that reuses it allocates nothing per file).
template <class Allocator>
void SplitLineViews(std::string_view bytes, std::vector<std::string_view, Allocator>& lines) {
  lines.clear();
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  const char* start = p;
  // One pass that stops at a NUL as well as at a line end, so the text is looked at once.
  for (;;) {
    p = NextLineStop(p, end);
    if (p == end || *p == '\0') break;
    lines.emplace_back(start, static_cast<std::size_t>(p - start));
    if (*p == '\r' && p + 1 != end && p[1] == '\n') ++p;
    start = ++p;
  }
  if (p != start) lines.emplace_back(start, static_cast<std::size_t>(p - start));
}

// Room for large arrays: from 64 KiB on, mapped with all its pages in one call. Touching the
// pages of a table of many megabytes one by one costs more than reading the table.
void* AllocateBulk(std::size_t bytes);
void FreeBulk(void* block, std::size_t bytes);

// A vector's allocator that takes its room from AllocateBulk.
template <class T>
struct BulkAllocator {
  using value_type = T;
  BulkAllocator() = default;
  template <class U>
  BulkAllocator(const BulkAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateBulk(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) { FreeBulk(block, n * sizeof(T)); }
  template <class U>
  bool operator==(const BulkAllocator<U>&) const {
    return true;
  }
};

// Bytes in one block of their own (from AllocateBulk) that keeps its place when moved, so views
// into it stay good. Not zero-filled before a file is read into it.
class ByteBlock {
 public:
  ByteBlock() = default;
  explicit ByteBlock(std::size_t room);
  ByteBlock(ByteBlock&& other) noexcept { *this = std::move(other); }
  ByteBlock& operator=(ByteBlock&& other) noexcept;
  ~ByteBlock() { Free(); }

  char* Data() { return m_data; }
  std::size_t Room() const { return m_room; }
  std::size_t Size() const { return m_size; }
  void SetSize(std::size_t size) { m_size = size; }
  // Twice the room, the bytes so far kept.
  void Grow();
  std::string_view View() const { return {m_data, m_size}; }

 private:
  void Free();

  char* m_data = nullptr;
  std::size_t m_room = 0;
  std::size_t m_size = 0;
};

// The whole file as CP932 text: its bytes, or, where the file is UTF-8 (DetectFileEncoding), the
// text converted to CP932 with the byte-order mark dropped. Throws "ファイル %s は開けません"
// (full path) when it cannot be read or is no regular file. `listed_regular`: a folder listing has already found a regular file there,
// which spares the status query (a search reads every list file of a folder this way).
std::string ReadFileBytes(const std::filesystem::path& path, bool listed_regular = false);

// The same text in a block of their own: what a table keeps of its file.
ByteBlock ReadFileBlock(const std::filesystem::path& path, bool listed_regular = false);

// SplitLines of the file's bytes.
std::vector<std::string> ReadLines(const std::filesystem::path& path, bool listed_regular = false);

// Reads the entry `name` of the open folder `folder_fd` whole into `buffer`, reusing its room, and
// returns its text as ReadFileBytes gives it (a view into `buffer`). `listed_regular`: the listing has already found
// a regular file there; otherwise the entry is checked first, links followed. Throws as
// ReadFileBytes does, naming `folder` / `name`.
std::string_view ReadFileAt(int folder_fd, const char* name, const std::filesystem::path& folder,
                            bool listed_regular, std::vector<char>& buffer);

// A path as CP932 bytes for messages shown to the user.
std::string PathForMessage(const std::filesystem::path& path);

// Tests only: when set and it returns true for a path, opening that file fails as if the file
// were locked. Lets tests running as root see the open failure.
void SetOpenFailureForTests(std::function<bool(const std::filesystem::path&)> fails);
