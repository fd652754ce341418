/*
 * Builds a mob's drop hint text from its tab-separated table line and computes the hint's place on
 * the screen.
 */
#include "mobwindow/DropHint.h"

#include "data/TextRules.h"

namespace {
constexpr std::string_view kCard = "\x83\x4a\x81\x5b\x83\x68";  // カード
constexpr std::string_view kRule = "---------";
constexpr std::string_view kLineEnd = "\r\n";
constexpr int kRowPitch = 20;
}  // namespace

std::string DropHintText(const std::vector<std::string_view>& fields) {
  if (fields.empty()) return {};
  std::string text(fields.front());
  text.append(kLineEnd).append(kRule);
  // Stops before the last field, which is added below because it may need a rule first: fields N,
  // a, b give N, rule, a here, then b.
  for (std::size_t i = 1; i + 1 < fields.size(); ++i)
    text.append(kLineEnd).append(fields[i]);
  if (fields.size() < 2) return text;
  const std::string_view last = fields.back();
  if (ContainsBytes(last, kCard)) text.append(kLineEnd).append(kRule);
  text.append(kLineEnd).append(last);
  return text;
}

std::optional<std::string> MobDropHint(const Table& item_table, std::string_view caption) {
  const std::string_view line = FindTableLine(item_table, caption);
  // A found line holds the TAB after the name, so it splits into two fields or more.
  if (line.empty()) return std::nullopt;
  return DropHintText(SplitTabs(line));
}

Point DropHintPosition(int first_column_width, int window_left, int window_top, int list_top,
                       int row, int top_row) {
  // Rows are counted from the top visible one: row 5 with top_row 2 lies 3 * 20 = 60 pixels below
  // the hint position of row 2.
  return Point{first_column_width + window_left,
               (row - top_row) * kRowPitch + window_top + list_top + 10};
}
