#pragma once

// The I/O floor: the same files read as plain bytes, with nothing parsed, looked up or
// allocated per file. No implementation that reads these files can go below it.

#include <cstddef>
#include <filesystem>
#include <string>

// Reads the whole file with open/read/close into `buffer` (reused); the byte count, 0 when the
// file cannot be read.
std::size_t ReadBytesOnly(const std::filesystem::path& path, std::string& buffer);

// Every entry of <data folder>/dat listed with opendir/readdir and read as ReadBytesOnly reads;
// the total byte count.
std::size_t ReadEveryListOnly(const std::filesystem::path& data_folder, std::string& buffer);

// The three table files read as ReadBytesOnly reads; the total byte count.
std::size_t ReadTablesOnly(const std::filesystem::path& data_folder, std::string& buffer);
