#pragma once

// Reading a file whole: every data file the program reads comes in through ReadInto, so what is
// done to bytes as they are read is done in one place.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "system/BulkMemory.h"
#include "system/FileAccess.h"

// Where data files are opened for reading. The system's own (SystemFiles) opens every file the
// file system lets it; a caller may hand in another, which refuses a file as another program
// holding it locked would.
class FileOpener {
 public:
  virtual ~FileOpener() = default;
  // The file at `path`, open for reading, or not open when it cannot be.
  virtual os::ReadingFile Open(const std::filesystem::path& path) const;
  // The entry `name` of the open folder `folder` (found at `folder_path`), likewise.
  virtual os::ReadingFile OpenAt(const os::Folder& folder, const char* name,
                                 const std::filesystem::path& folder_path) const;
};

// The system's own opener.
const FileOpener& SystemFiles();

// Every reader gives a file's text in the program's CP932: its bytes as they are, or, where the
// file is UTF-8 (DetectFileEncoding), the text converted to CP932 with its byte-order mark
// dropped.

// The whole file in a block of its own: what a table keeps of its file. Throws "ファイル %s は
// 開けません" (full path) when it cannot be read or is no regular file. `listed_regular`: a folder
// listing has already found a regular file there, which spares the status query. The file is
// opened by `files`.
ByteBlock ReadFileBlock(const std::filesystem::path& path, bool listed_regular = false,
                        const FileOpener& files = SystemFiles());

// The file's bytes as they stand, before AsCp932Text; throws as ReadFileBlock does.
ByteBlock ReadRawFileBlock(const std::filesystem::path& path, bool listed_regular = false,
                           const FileOpener& files = SystemFiles());

// What every reader does to the bytes it read: a UTF-8 file becomes CP932 text, its byte-order
// mark dropped; any other file stays as it is.
void AsCp932Text(ByteBlock& block);

// The file's lines, split as SplitLines splits them.
std::vector<std::string> ReadLines(const std::filesystem::path& path, bool listed_regular = false,
                                   const FileOpener& files = SystemFiles());

// Reads the entry `name` of the open folder `folder` (found at `folder_path`) whole into `buffer`,
// reusing its room, and returns its text (a view into `buffer`). `listed_regular`: the
// listing has already found a regular file there; otherwise the entry is checked first, links
// followed. Throws as ReadFileBlock does, naming `folder_path` / `name`. The entry is opened by
// `files`.
std::string_view ReadFileAt(const os::Folder& folder, const char* name,
                            const std::filesystem::path& folder_path, bool listed_regular,
                            ByteBlock& buffer, const FileOpener& files = SystemFiles());

// A path as CP932 bytes for messages shown to the user.
std::string PathForMessage(const std::filesystem::path& path);
