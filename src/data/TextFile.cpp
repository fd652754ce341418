#include "data/TextFile.h"

#include <cstring>

#include "data/Failure.h"
#include "data/FileEncoding.h"
#include "data/Lines.h"
#include "system/Encoding.h"

namespace {
// Reads `file` from where it stands to its end into `block`, after the bytes it holds, growing it
// as needed: a file that grows meanwhile is read on to its end. False when reading failed.
bool ReadInto(os::ReadingFile& file, ByteBlock& block) {
  for (;;) {
    if (block.Size() == block.Room()) block.Grow();
    const std::ptrdiff_t got = file.Read(block.Data() + block.Size(), block.Room() - block.Size());
    if (got == 0) return true;
    if (got < 0) return false;
    block.SetSize(block.Size() + static_cast<std::size_t>(got));
  }
}

}  // namespace

os::ReadingFile FileOpener::Open(const std::filesystem::path& path) const {
  return os::OpenForReading(path);
}

os::ReadingFile FileOpener::OpenAt(const os::Folder& folder, const char* name,
                                   const std::filesystem::path&) const {
  return folder.Open(name);
}

const FileOpener& SystemFiles() {
  static const FileOpener files;
  return files;
}

// A UTF-8 file (a byte-order mark, or valid UTF-8 with a multi-byte character; players edit
// tables on Linux) is converted in place; every other file is kept byte for byte.
void AsCp932Text(ByteBlock& block) {
  std::string_view text = block.View();
  switch (DetectFileEncoding(text)) {
    case FileEncoding::kCp932:
      return;
    case FileEncoding::kUtf8WithBom:
      text.remove_prefix(3);
      break;
    case FileEncoding::kUtf8:
      break;
  }
  const std::string cp932 = Utf8TextToCp932(text);
  // CP932 never takes more bytes than UTF-8 for a character it has, but a stand-in may.
  while (block.Room() < cp932.size())
    block.Grow();
  std::memcpy(block.Data(), cp932.data(), cp932.size());
  block.SetSize(cp932.size());
}

std::string PathForMessage(const std::filesystem::path& path) {
  return Utf8ToCp932(os::PathToUtf8(path));
}

ByteBlock ReadRawFileBlock(const std::filesystem::path& path, bool listed_regular,
                           const FileOpener& files) {
  std::error_code ec;
  // Checked before the open: opening a FIFO for reading would wait for a writer.
  const bool regular = listed_regular || std::filesystem::is_regular_file(path, ec);
  if (!regular) ThrowCannotOpen(PathForMessage(path));
  os::ReadingFile file = files.Open(path);
  if (!file.IsOpen()) ThrowCannotOpen(PathForMessage(path));
  // Room for the size the file has now, and one byte more to see its end in the same read.
  ByteBlock block(file.SizeNow() + 1);
  if (!ReadInto(file, block)) ThrowCannotOpen(PathForMessage(path));
  return block;
}

ByteBlock ReadFileBlock(const std::filesystem::path& path, bool listed_regular,
                        const FileOpener& files) {
  ByteBlock block = ReadRawFileBlock(path, listed_regular, files);
  AsCp932Text(block);
  return block;
}

std::vector<std::string> ReadLines(const std::filesystem::path& path, bool listed_regular,
                                   const FileOpener& files) {
  return SplitLines(ReadFileBlock(path, listed_regular, files).View());
}

std::string_view ReadFileAt(const os::Folder& folder, const char* name,
                            const std::filesystem::path& folder_path, bool listed_regular,
                            ByteBlock& buffer, const FileOpener& files) {
  const auto cannot_open = [&] {
    ThrowCannotOpen(PathForMessage(folder_path / os::PathFromUtf8(name)));
  };
  // Checked before the open: opening a FIFO for reading would wait for a writer.
  if (!listed_regular && !folder.IsRegularEntry(name)) cannot_open();
  os::ReadingFile file = files.OpenAt(folder, name, folder_path);
  if (!file.IsOpen()) cannot_open();
  if (buffer.Room() < 65536) buffer = ByteBlock(65536);
  buffer.SetSize(0);
  if (!ReadInto(file, buffer)) cannot_open();
  AsCp932Text(buffer);
  return buffer.View();
}
