/*
 * Turns a finished CheckReport into English text and an exit status, without reading the data
 * files or changing the report. FormatReport builds the text in one pass, and counts findings per
 * group while it writes them, so the closing summary needs no second pass. The exit status comes
 * from the report's own fields, not from the text.
 */
#include "check/CheckReport.h"

#include <algorithm>
#include <utility>

#include "system/FileAccess.h"

namespace {
std::string Counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string DescribeEncodings(const FileSummary& s) {
  const std::pair<std::size_t, const char*> kinds[] = {
      {s.cp932, "CP932"}, {s.utf8, "UTF-8"}, {s.utf8_bom, "UTF-8 with byte-order mark"}};
  std::string text;
  for (const auto& [count, name] : kinds) {
    if (count == 0) continue;
    if (!text.empty()) text += ", ";
    text += name;
    // The count is left out when one encoding covers every file: three CP932 files give "CP932",
    // but two of them beside one UTF-8 file give "CP932 2, UTF-8 1".
    if (count != s.files) text += " " + std::to_string(count);
  }
  return text;
}

// "DataTable.ini" for a table's findings, "dat/" for those of any mob list.
std::string GroupOf(const std::string& file) {
  const std::size_t slash = file.find('/');
  // "dat/prontera.txt" becomes "dat/"; a name without a slash or not ending in ".txt" stays whole
  // and forms its own group.
  if (slash == std::string::npos || !file.ends_with(".txt")) return file;
  return file.substr(0, slash + 1);
}
}  // namespace

std::string DescribeLineEnds(const LineEnds& ends) {
  const std::pair<std::size_t, const char*> kinds[] = {
      {ends.crlf, "CR LF"}, {ends.lf, "LF"}, {ends.cr, "CR"}};
  int used = 0;
  for (const auto& kind : kinds)
    used += kind.first != 0;
  if (used == 0) return "no line end";
  std::string text;
  for (const auto& [count, name] : kinds) {
    if (count == 0) continue;
    if (used == 1) return name;
    text += (text.empty() ? "mixed: " : ", ") + std::to_string(count) + " " + name;
  }
  return text;
}

std::string FormatFinding(const Finding& finding) {
  std::string text = finding.file;
  if (finding.line != 0) text += ":" + std::to_string(finding.line);
  text += ": " + finding.reason;
  if (finding.line == 0) return text;
  text += " | ";
  for (const char c : finding.text) {
    if (c == '\t') {
      text += "\\t";
    } else {
      text += c;
    }
  }
  return text;
}

std::string FormatReport(const CheckReport& report) {
  std::string out = "Data folder: " + os::PathToUtf8(report.folder) + "\n";
  for (const FileSummary& s : report.files) {
    out += s.name + ": ";
    if (s.files != 1) out += Counted(s.files, "file", "files") + ", ";
    out += Counted(s.lines, "line", "lines") + ", " + DescribeEncodings(s) + ", " +
           DescribeLineEnds(s.ends) + "\n";
  }
  if (report.maps != 0) {
    out += "map/: pictures for " + std::to_string(report.pictures) + " of " +
           Counted(report.maps, "map", "maps") + "\n";
  }
  std::vector<std::pair<std::string, std::size_t>> groups;
  for (const Finding& f : report.findings) {
    out += FormatFinding(f) + "\n";
    const std::string group = GroupOf(f.file);
    auto it =
        std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == group; });
    // Groups keep the order of their first finding. Inserting can move the vector's storage, so
    // `it` must take the returned iterator before the count goes up.
    if (it == groups.end()) it = groups.insert(it, {group, 0});
    ++it->second;
  }
  out += "Summary: ";
  if (report.findings.empty()) {
    out += "nothing found";
  } else {
    out += Counted(report.findings.size(), "finding", "findings") + " (";
    for (std::size_t i = 0; i < groups.size(); ++i) {
      out += (i == 0 ? "" : ", ") + groups[i].first + " " + std::to_string(groups[i].second);
    }
    out += ")";
  }
  if (report.unreadable) out += "; the program cannot start on this folder as it stands";
  return out + "\n";
}

int CheckExitStatus(const CheckReport& report) {
  // Tested first because a missing table also adds a finding, which would otherwise give 1.
  if (report.unreadable) return 2;
  return report.findings.empty() ? 0 : 1;
}
