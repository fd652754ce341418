#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Table.h"
#include "geometry/Geometry.h"

// The hint of a mob from its ItemTable fields (F0 the name, at least one item): F0, a rule of
// nine hyphens, the items one a line, the last one set apart by a second rule when it holds
// "カード". Lines are joined by CR LF, with none after the last.
std::string DropHintText(const std::vector<std::string_view>& fields);

// The hint of the mob named `caption`: from the first ItemTable line that starts with the
// caption and a TAB; nothing when there is no such line.
std::optional<std::string> MobDropHint(const Table& item_table, std::string_view caption);

// Top-left corner of a mob's hint on the screen: right of the name column at the window's left
// edge, and a row pitch of 20 pixels below the window's top edge counted from the top visible row.
Point DropHintPosition(int first_column_width, int window_left, int window_top, int list_top,
                       int row, int top_row);
