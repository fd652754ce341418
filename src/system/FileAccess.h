#pragma once

// The program's one door to the operating system's files and memory: opening and reading a file,
// listing a folder and opening its entries by name, room whose pages are all present at once,
// and replacing a file whole, and the spelling of paths as text. Everything else in the core is
// standard C++ on top of this; a port to another system replaces FileAccessPosix.cpp alone
// (FileAccessWin32.cpp is Windows').

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace os {

// A path from UTF-8 text, and a path as UTF-8 text: the one conversion wherever a path meets
// text (names from the data, the program's folder, paths in messages). POSIX names are bytes and
// stay as they are; Windows names are UTF-16, and a narrow std::string would be read in the ANSI
// code page. Never fails: what does not convert becomes U+FFFD.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

// Whether `name` (UTF-8) can be the name of one entry of a folder: it holds no separator, nor on
// Windows a ":" (a drive or a stream), so joined to a folder it never leads outside it.
bool IsEntryName(std::string_view name);

// Whether the file system keeps names as bytes (POSIX), so that a name that is no UTF-8, such as
// CP932 bytes copied as stored, can lie there; Windows keeps UTF-16.
bool NamesAreBytes();

// `path` with its last part spelt as its folder stores it: a file system that ignores letter
// case (Windows) finds a name spelt otherwise. `path` itself where it cannot tell.
std::filesystem::path StoredPath(const std::filesystem::path& path);

// A file open for reading, closed when this goes.
class ReadingFile {
 public:
  ReadingFile() = default;
  ~ReadingFile();
  ReadingFile(const ReadingFile&) = delete;
  ReadingFile& operator=(const ReadingFile&) = delete;

  bool IsOpen() const { return m_handle >= 0; }
  // The size the file has now; 0 where it cannot tell.
  std::size_t SizeNow() const;
  // Up to `room` bytes into `into`: the count read, 0 at the end, -1 when reading failed. A read
  // cut short by a signal is made again.
  std::ptrdiff_t Read(char* into, std::size_t room);

 private:
  friend class Folder;
  friend ReadingFile OpenForReading(const std::filesystem::path& path);
  explicit ReadingFile(int handle) : m_handle(handle) {}
  int m_handle = -1;
};

// The file at `path` opened for reading; not open when it cannot be.
ReadingFile OpenForReading(const std::filesystem::path& path);

// A folder kept open while this lives: its entries listed once, each opened by name inside it.
class Folder {
 public:
  explicit Folder(const std::filesystem::path& path);
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  bool IsOpen() const { return m_dir != nullptr; }
  // The next entry of the listing ("." and ".." included): its name, and whether the listing
  // found a regular file there (false also where it cannot tell, as for links). False after the
  // last entry.
  bool Next(std::string_view& name, bool& listed_regular);
  // Whether the entry `name` (as Next gives it) is a regular file, links followed.
  bool IsRegularEntry(const char* name) const;
  // The entry `name` opened for reading; not open when it cannot be.
  ReadingFile Open(const char* name) const;

 private:
  void* m_dir = nullptr;
};

// `bytes` of room with all its pages present, in one call: touching the pages of many megabytes
// one by one costs more than reading a table. Throws std::bad_alloc when there is no room.
void* AllocatePages(std::size_t bytes);
void FreePages(void* block, std::size_t bytes);

// Writes `bytes` to a new file beside `path`, flushes it to the disk and renames it over `path`,
// so the old or the new content stands at any moment; the new file keeps the old one's
// permissions (on Windows its attributes). False on any failure (on Windows also while another
// program holds the file open), with the old file untouched and nothing left beside it.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

// Whether the file at `path` exists and was made read-only: no write permission for anyone, or
// none for this process (on Windows the read-only attribute, or no right to write it). Tested on
// the permissions too, since for root every file is writable.
bool IsReadOnlyFile(const std::filesystem::path& path);

}  // namespace os
