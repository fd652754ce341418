/*
 * Counts the bytes of table files and mob lists with bare system calls, going through one buffer
 * owned by the caller. Each file is read over the one before it from offset 0, so just the totals
 * carry meaning afterwards, and the buffer never shrinks.
 */
#include "IoFloor.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "data/Tables.h"

namespace {
std::size_t ReadFd(int fd, std::string& buffer) {
  std::size_t total = 0;
  for (;;) {
    // Keeps at least 64 KiB free: a 100-byte file takes an empty buffer to 65536, then to 65636
    // for the read that returns 0.
    if (buffer.size() < total + 65536) buffer.resize(total + 65536);
    const ssize_t got = read(fd, buffer.data() + total, buffer.size() - total);
    if (got <= 0) break;
    total += static_cast<std::size_t>(got);
  }
  close(fd);
  return total;
}
}  // namespace

std::size_t ReadBytesOnly(const std::filesystem::path& path, std::string& buffer) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return fd < 0 ? 0 : ReadFd(fd, buffer);
}

std::size_t ReadEveryListOnly(const std::filesystem::path& data_folder, std::string& buffer) {
  DIR* dir = opendir((data_folder / "dat").c_str());
  if (!dir) return 0;
  std::size_t total = 0;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const int fd = openat(dirfd(dir), entry->d_name, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) total += ReadFd(fd, buffer);
  }
  closedir(dir);
  return total;
}

std::size_t ReadTablesOnly(const std::filesystem::path& data_folder, std::string& buffer) {
  std::size_t total = 0;
  for (const TableFile& table : kTableFiles)
    total += ReadBytesOnly(data_folder / table.name, buffer);
  return total;
}
