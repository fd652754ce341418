#pragma once

// The data check behind `tarnwick --check`: every line of a data folder that the program will not
// use as the player meant it, found by the program's own readers, lookups and rules (the table
// loading, FindTableLine, the mob row and its figures, the column sorts, the map search's list
// reading), so the check and the windows never disagree. It only reads.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/FileEncoding.h"

// How the lines of a file (or of several) end, counted up to the NUL that ends the text.
struct LineEnds {
  std::size_t crlf = 0;
  std::size_t lf = 0;
  std::size_t cr = 0;  // a CR not followed by LF
};

// What was read of one file, or of the files of one folder (dat/).
struct FileSummary {
  std::string name;  // as shown: "MobTable.ini", "dat/" (UTF-8)
  std::size_t files = 1;
  std::size_t lines = 0;                          // lines as the program splits them
  std::size_t cp932 = 0, utf8 = 0, utf8_bom = 0;  // files read in each encoding
  LineEnds ends;
};

// One line the program will not use as meant. `line` 0: the file as a whole.
struct Finding {
  std::string file;  // as shown (UTF-8): "MobTable.ini", "dat/prontera.txt"
  std::size_t line = 0;
  std::string reason;  // in words (UTF-8)
  std::string text;    // the line as UTF-8
};

struct CheckReport {
  std::filesystem::path folder;
  std::vector<FileSummary> files;
  std::size_t maps = 0;
  std::size_t pictures = 0;  // maps whose picture was found
  std::vector<Finding> findings;
  // The folder or a table could not be read: the program would not start on it as it stands.
  bool unreadable = false;
};

// Why the program would not show the picture at `path` ("does not decode: ..."), or nothing when
// it would. Supplied by the layer that decodes pictures as the map window does.
using PictureProblem = std::function<std::optional<std::string>(const std::filesystem::path&)>;

// Checks the data folder `folder`: the three tables, each map's picture and mob list, and every
// mob list in dat/ as the map searches read them. A missing folder or table makes it unreadable.
CheckReport CheckDataFolder(const std::filesystem::path& folder,
                            const PictureProblem& picture_problem);

// 0 nothing found, 1 something found, 2 the folder or a table could not be read.
int CheckExitStatus(const CheckReport& report);
