// The Windows side of FileAccess.h: the C runtime's wide file descriptors for reading, the Win32
// calls for folders, pages and replacing a file. Names are UTF-16 here; the core speaks UTF-8.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <climits>
#include <memory>
#include <new>
#include <string>

#include "system/FileAccess.h"

// windows.h names ReplaceFileW so; ours is os::ReplaceFile.
#undef ReplaceFile

namespace fs = std::filesystem;

namespace os {
namespace {

std::wstring WideFromUtf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size,
                                                                nullptr, 0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()),
                      nullptr, nullptr);
  return utf8;
}

// The path as the Win32 calls take it. Beyond MAX_PATH they need the \\?\ form, which takes only
// a full path with backslashes and no "." or ".." parts; a program folder deep in a user's
// folders, with Japanese names, reaches that length soon.
std::wstring Native(const fs::path& path) {
  const std::wstring& plain = path.native();
  if (plain.size() < MAX_PATH - 12 || plain.rfind(L"\\\\?\\", 0) == 0) return plain;
  std::error_code ec;
  const fs::path full = fs::absolute(path, ec);
  if (ec) return plain;
  const std::wstring wide = full.lexically_normal().make_preferred().native();
  if (wide.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + wide.substr(2);
  return L"\\\\?\\" + wide;
}

int OpenDescriptor(const fs::path& path) {
  return _wopen(Native(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

bool IsRegularAttribute(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

// An open listing: the folder's path, the search handle and the entry it stands on.
struct Listing {
  fs::path path;
  HANDLE find = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAW entry{};
  bool entry_unread = false;
  std::string name;  // the last entry's name as UTF-8, which Next hands out
};

}  // namespace

// In Windows' own separators: Qt hands out "C:/Users/…", and a path the program shows a player
// (the settings file a close could not write) should read as Explorer writes it.
fs::path PathFromUtf8(std::string_view utf8) {
  return fs::path(WideFromUtf8(utf8)).make_preferred();
}

std::string PathToUtf8(const fs::path& path) { return Utf8FromWide(path.native()); }

bool IsEntryName(std::string_view name) { return name.find_first_of("\\/:") == name.npos; }

bool NamesAreBytes() { return false; }

fs::path StoredPath(const fs::path& path) {
  WIN32_FIND_DATAW found{};
  const HANDLE find = FindFirstFileExW(Native(path).c_str(), FindExInfoBasic, &found,
                                       FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return path;
  FindClose(find);
  return path.parent_path() / fs::path(std::wstring(found.cFileName));
}

ReadingFile::~ReadingFile() {
  if (m_handle >= 0) _close(m_handle);
}

std::size_t ReadingFile::SizeNow() const {
  struct _stati64 status {};
  return _fstati64(m_handle, &status) == 0 && status.st_size > 0
             ? static_cast<std::size_t>(status.st_size)
             : 0;
}

std::ptrdiff_t ReadingFile::Read(char* into, std::size_t room) {
  const unsigned count = room > INT_MAX ? INT_MAX : static_cast<unsigned>(room);
  return _read(m_handle, into, count);
}

ReadingFile OpenForReading(const fs::path& path) { return ReadingFile(OpenDescriptor(path)); }

Folder::Folder(const fs::path& path) {
  auto listing = std::make_unique<Listing>();
  listing->path = path;
  listing->find = FindFirstFileExW(Native(path / L"*").c_str(), FindExInfoBasic, &listing->entry,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (listing->find == INVALID_HANDLE_VALUE) return;
  listing->entry_unread = true;
  m_dir = listing.release();
}

Folder::~Folder() {
  auto* listing = static_cast<Listing*>(m_dir);
  if (!listing) return;
  FindClose(listing->find);
  delete listing;
}

bool Folder::Next(std::string_view& name, bool& listed_regular) {
  auto* listing = static_cast<Listing*>(m_dir);
  if (!listing) return false;
  if (!listing->entry_unread && !FindNextFileW(listing->find, &listing->entry)) return false;
  listing->entry_unread = false;
  listing->name = Utf8FromWide(listing->entry.cFileName);
  name = listing->name;
  // A link (a reparse point) is not told apart here: it is checked when opened.
  listed_regular = IsRegularAttribute(listing->entry.dwFileAttributes) &&
                   !(listing->entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
  return true;
}

bool Folder::IsRegularEntry(const char* name) const {
  const auto* listing = static_cast<const Listing*>(m_dir);
  return listing &&
         IsRegularAttribute(GetFileAttributesW(Native(listing->path / PathFromUtf8(name)).c_str()));
}

ReadingFile Folder::Open(const char* name) const {
  const auto* listing = static_cast<const Listing*>(m_dir);
  if (!listing) return {};
  return ReadingFile(OpenDescriptor(listing->path / PathFromUtf8(name)));
}

void* AllocatePages(std::size_t bytes) {
  void* block = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!block) throw std::bad_alloc();
  return block;
}

void FreePages(void* block, std::size_t) { VirtualFree(block, 0, MEM_RELEASE); }

bool ReplaceFile(const fs::path& path, std::string_view bytes) {
  const std::wstring target = Native(path);
  const std::wstring temp = Native(fs::path(path).concat(".tmp"));
  // A hidden or system file stays one.
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  const DWORD old = GetFileAttributesW(target.c_str());
  if (old != INVALID_FILE_ATTRIBUTES) {
    const DWORD kept = old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                              FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (kept) attributes = kept;
  }
  // Written through the cache to the disk, then flushed, before it takes the old file's place.
  const HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  attributes | FILE_FLAG_WRITE_THROUGH, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    const std::size_t left = bytes.size() - done;
    const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0)
      ok = false;
    else
      done += written;
  }
  ok = ok && FlushFileBuffers(file);
  ok = CloseHandle(file) && ok;
  // MOVEFILE_WRITE_THROUGH returns only once the rename is on the disk too.
  if (!ok || !MoveFileExW(temp.c_str(), target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temp.c_str());
    return false;
  }
  return true;
}

bool IsReadOnlyFile(const fs::path& path) {
  const std::wstring native = Native(path);
  const DWORD attributes = GetFileAttributesW(native.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (attributes & FILE_ATTRIBUTE_READONLY) return true;
  // No right to write it (its access list): opening it for writing is refused. Another
  // program's open is no refusal of rights; that file is reported when the replace fails.
  const HANDLE file = CreateFileW(native.c_str(), FILE_WRITE_DATA,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_ACCESS_DENIED;
  CloseHandle(file);
  return false;
}

}  // namespace os
