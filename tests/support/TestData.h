#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// Fields of a MobTable line by number (MobField) and the text each is to hold.
using MobFieldTexts = std::initializer_list<std::pair<std::size_t, std::string_view>>;

// A complete MobTable line (19 fields): `name`, race "R", size "S", element "E", then one mob's
// figures worked out by hand: level 10, HP 50, Base 5, Job 3, class 0 (an ordinary mob), not
// ranged, VIT 12, AGI 5, INT 3, DEX 20, LUK 14, ATK 40 to 48, DEF 5, MDEF 0. So Hit 35
// (10 + 5 + 20), Flee 105 (10 + 20 + 75), DEF 5+12, MDEF 0+9 (ceil(12 / 2) + 3), Cri減 2 (14 / 5).
// `changes` replace fields by number, in order.
std::string MobLine(std::string_view name, MobFieldTexts changes = {});

// Joins lines with CR LF after each.
std::string CrLf(std::initializer_list<std::string_view> lines);
