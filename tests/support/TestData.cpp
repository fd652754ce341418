/*
 * Builds table lines and CR LF texts for tests.
 */
#include "support/TestData.h"

#include <array>

std::string MobLine(std::string_view name, MobFieldTexts changes) {
  // The order here is the field numbering: index 4 is the level "10". A change with an index of 19
  // or more makes at() throw.
  std::array<std::string_view, 19> fields = {name, "R", "S", "E",  "10", "50", "5", "3", "0", "0",
                                             "12", "5", "3", "20", "14", "40", "8", "5", "0"};
  for (const auto& [index, text] : changes)
    fields.at(index) = text;
  std::string line(fields[0]);
  for (std::size_t i = 1; i < fields.size(); ++i)
    line.append("\t").append(fields[i]);
  return line;
}

// "a" and "b" give "a\r\nb\r\n"; no lines give an empty text.
std::string CrLf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const std::string_view line : lines)
    text.append(line).append("\r\n");
  return text;
}
