#include "data/TextFile.h"

#include "data/Encoding.h"
#include "data/Failure.h"
#include "data/Lines.h"

namespace {
std::function<bool(const std::filesystem::path&)>& OpenFailure() {
  static std::function<bool(const std::filesystem::path&)> fails;
  return fails;
}

bool FailsForTests(const std::filesystem::path& path) {
  return OpenFailure() && OpenFailure()(path);
}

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

std::string PathForMessage(const std::filesystem::path& path) { return Utf8ToCp932(path.string()); }

ByteBlock ReadFileBlock(const std::filesystem::path& path, bool listed_regular) {
  std::error_code ec;
  // Checked before the open: opening a FIFO for reading would wait for a writer.
  const bool regular = listed_regular || std::filesystem::is_regular_file(path, ec);
  if (!regular || FailsForTests(path)) ThrowCannotOpen(PathForMessage(path));
  os::ReadingFile file = os::OpenForReading(path);
  if (!file.IsOpen()) ThrowCannotOpen(PathForMessage(path));
  // Room for the size the file has now, and one byte more to see its end in the same read.
  ByteBlock block(file.SizeNow() + 1);
  if (!ReadInto(file, block)) ThrowCannotOpen(PathForMessage(path));
  return block;
}

std::vector<std::string> ReadLines(const std::filesystem::path& path, bool listed_regular) {
  return SplitLines(ReadFileBlock(path, listed_regular).View());
}

std::string_view ReadFileAt(const os::Folder& folder, const char* name,
                            const std::filesystem::path& folder_path, bool listed_regular,
                            ByteBlock& buffer) {
  const auto cannot_open = [&] { ThrowCannotOpen(PathForMessage(folder_path / name)); };
  // Checked before the open: opening a FIFO for reading would wait for a writer.
  if (!listed_regular && !folder.IsRegularEntry(name)) cannot_open();
  // The path is made only when a test asks: a search reads hundreds of lists.
  if (OpenFailure() && FailsForTests(folder_path / name)) cannot_open();
  os::ReadingFile file = folder.Open(name);
  if (!file.IsOpen()) cannot_open();
  if (buffer.Room() < 65536) buffer = ByteBlock(65536);
  buffer.SetSize(0);
  if (!ReadInto(file, buffer)) cannot_open();
  return buffer.View();
}

void SetOpenFailureForTests(std::function<bool(const std::filesystem::path&)> fails) {
  OpenFailure() = std::move(fails);
}
