// The POSIX side of FileAccess.h.
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>

#include "system/FileAccess.h"

namespace fs = std::filesystem;

namespace os {

fs::path PathFromUtf8(std::string_view utf8) { return fs::path(std::string(utf8)); }

std::string PathToUtf8(const fs::path& path) { return path.native(); }

bool IsEntryName(std::string_view name) { return name.find('/') == std::string_view::npos; }

bool NamesAreBytes() { return true; }

fs::path StoredPath(const fs::path& path) { return path; }

ReadingFile::~ReadingFile() {
  if (m_handle >= 0) close(m_handle);
}

std::size_t ReadingFile::SizeNow() const {
  struct stat status {};
  // The test for a positive size comes before the cast, as a negative `st_size` would turn into a
  // huge `std::size_t`. With no file open, `fstat` fails on -1 and the result is 0.
  return fstat(m_handle, &status) == 0 && status.st_size > 0
             ? static_cast<std::size_t>(status.st_size)
             : 0;
}

std::ptrdiff_t ReadingFile::Read(char* into, std::size_t room) {
  for (;;) {
    const ssize_t got = read(m_handle, into, room);
    if (got >= 0) return got;
    if (errno != EINTR) return -1;
  }
}

ReadingFile OpenForReading(const fs::path& path) {
  // A failed `open` gives -1, the very value `IsOpen` takes for not open, so no separate error
  // path is needed.
  return ReadingFile(open(path.c_str(), O_RDONLY | O_CLOEXEC));
}

Folder::Folder(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  m_dir = fdopendir(fd);
  // Once `fdopendir` succeeds the stream owns `fd`, and `closedir` in the destructor closes both.
  // Only on failure is it still ours to close.
  if (!m_dir) close(fd);
}

Folder::~Folder() {
  if (m_dir) closedir(static_cast<DIR*>(m_dir));
}

bool Folder::Next(std::string_view& name, bool& listed_regular) {
  const dirent* entry = m_dir ? readdir(static_cast<DIR*>(m_dir)) : nullptr;
  if (!entry) return false;
  // `name` points into the stream's own entry, so it holds only until the next call or the
  // folder's end; copy it to keep it.
  name = entry->d_name;
  listed_regular = entry->d_type == DT_REG;
  return true;
}

bool Folder::IsRegularEntry(const char* name) const {
  struct stat status {};
  // Looked up from the open folder's descriptor, not its path, so a folder renamed meanwhile is
  // still the one searched.
  return m_dir && fstatat(dirfd(static_cast<DIR*>(m_dir)), name, &status, 0) == 0 &&
         S_ISREG(status.st_mode);
}

ReadingFile Folder::Open(const char* name) const {
  if (!m_dir) return {};
  return ReadingFile(openat(dirfd(static_cast<DIR*>(m_dir)), name, O_RDONLY | O_CLOEXEC));
}

void* AllocatePages(std::size_t bytes) {
#if defined(MAP_POPULATE)
  // Zero `bytes` makes `mmap` fail and so throws. These pages start zeroed, but room from the
  // `operator new` branch does not, so callers must not count on it.
  void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  return mapped;
#else
  return ::operator new(bytes);
#endif
}

void FreePages(void* block, std::size_t bytes) {
#if defined(MAP_POPULATE)
  // `bytes` must be the count given to `AllocatePages`: a smaller one could leave pages mapped.
  munmap(block, bytes);
#else
  (void)bytes;
  ::operator delete(block);
#endif
}

bool ReplaceFile(const fs::path& path, std::string_view bytes) {
  // In the same folder, hence the same file system, which `rename` needs to swap the files in one
  // step.
  const fs::path temp = fs::path(path).concat(".tmp");
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // A private 0600 file stays private.
  struct stat old {};
  if (stat(path.c_str(), &old) == 0 && (old.st_mode & 07777) != 0644) {
    fchmod(fd, old.st_mode & 07777);
  }
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    // `write` may take only part of the bytes, so `done` moves on by what it took.
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(n);
  }
  // Flushed before the rename; otherwise a crash could leave the new name on unwritten content.
  ok = ok && fsync(fd) == 0;
  // `close` stands first so that it runs even after a failed write.
  ok = (close(fd) == 0) && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}

bool IsReadOnlyFile(const fs::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return false;
  return (status.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

}  // namespace os
