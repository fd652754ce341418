#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

// `tarnwick --check [FOLDER]`: checks FOLDER, or the data folder a start would read (the
// program's folder, or its sample/ while that holds no table), prints the report to `out` and
// returns its exit status (0 nothing found, 1 findings, 2 the folder or a table unreadable).
// Needs no display and writes nothing.
int RunDataCheck(char* program, const std::optional<std::filesystem::path>& folder,
                 std::ostream& out);
