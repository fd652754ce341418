#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Lines of a text: ends at CR, LF or CR LF; a NUL ends the text; no byte-order mark handling; a
// final line end adds no empty line.
std::vector<std::string> SplitLines(std::string_view bytes);

// The same lines as views into `bytes`, written into `lines` (emptied first; its room is kept, so
// a caller that reuses it allocates nothing per file).
void SplitLineViews(std::string_view bytes, std::vector<std::string_view>& lines);

// The whole file as bytes. Throws "ファイル %s は開けません" (full path) when it cannot be read or
// is no regular file. `listed_regular`: a folder listing has already found a regular file there,
// which spares the status query (a search reads every list file of a folder this way).
std::string ReadFileBytes(const std::filesystem::path& path, bool listed_regular = false);

// SplitLines of ReadFileBytes.
std::vector<std::string> ReadLines(const std::filesystem::path& path, bool listed_regular = false);

// Reads the entry `name` of the open folder `folder_fd` whole into `buffer`, reusing its room, and
// returns the bytes read (a view into `buffer`). `listed_regular`: the listing has already found
// a regular file there; otherwise the entry is checked first, links followed. Throws as
// ReadFileBytes does, naming `folder` / `name`.
std::string_view ReadFileAt(int folder_fd, const char* name, const std::filesystem::path& folder,
                            bool listed_regular, std::vector<char>& buffer);

// A path as CP932 bytes for messages shown to the user.
std::string PathForMessage(const std::filesystem::path& path);

// Tests only: when set and it returns true for a path, opening that file fails as if the file
// were locked. Lets tests running as root see the open failure.
void SetOpenFailureForTests(std::function<bool(const std::filesystem::path&)> fails);
