// The data check over a data folder made from the input: whatever the tables and a mob list
// hold, every finding names a line the file has, every MobTable line that is no complete record
// is named, the report has one line per finding, and the exit status follows the findings.
//
// Input: DataTable.ini, MobTable.ini, ItemTable.ini and dat/cave.txt, separated by 0xFF.

#include <algorithm>

#include "FuzzSupport.h"
#include "check/CheckReport.h"
#include "check/DataCheck.h"
#include "data/Table.h"

namespace {
namespace fs = std::filesystem;
const char* const kFiles[] = {"DataTable.ini", "MobTable.ini", "ItemTable.ini", "dat/cave.txt"};

bool HasFindingAt(const CheckReport& report, std::string_view file, std::size_t line) {
  return std::any_of(report.findings.begin(), report.findings.end(),
                     [&](const Finding& f) { return f.file == file && f.line == line; });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> contents = fuzz::Pieces(data, size, 4);
  const fs::path folder = fuzz::ScratchFolder() / "check";
  fs::create_directories(folder / "dat");
  std::vector<std::string> lines[4];
  for (std::size_t f = 0; f < 4; ++f) {
    const std::string_view bytes = f < contents.size() ? contents[f] : "";
    fuzz::WriteFile(folder / kFiles[f], bytes);
    lines[f] = fuzz::ReferenceLines(fuzz::AsRead(bytes));
  }

  const CheckReport report =
      CheckDataFolder(folder, [](const fs::path&) { return std::optional<std::string>(); });

  FUZZ_CHECK(!report.unreadable);
  FUZZ_CHECK(CheckExitStatus(report) == (report.findings.empty() ? 0 : 1));
  for (const Finding& finding : report.findings) {
    const auto file = std::find(std::begin(kFiles), std::end(kFiles), finding.file);
    FUZZ_CHECK(file != std::end(kFiles));
    // A NUL that ends the text may stand on the line after the last.
    FUZZ_CHECK(finding.line >= 1 && finding.line <= lines[file - std::begin(kFiles)].size() + 1);
  }
  // Every MobTable line loading keeps that is no complete record is named, as a record of its
  // own or as another line of a name already given.
  for (std::size_t i = 0; i < lines[1].size(); ++i) {
    const std::string& line = lines[1][i];
    if (line.empty() || line[0] == ';') continue;
    if (SplitTabs(line).size() != 19) FUZZ_CHECK(HasFindingAt(report, "MobTable.ini", i + 1));
  }
  const std::string text = FormatReport(report);
  const std::size_t map_line = report.maps != 0 ? 1 : 0;
  FUZZ_CHECK(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) ==
             2 + report.files.size() + map_line + report.findings.size());
  return 0;
}
