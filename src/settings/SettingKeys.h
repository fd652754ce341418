#pragma once

#include <climits>
#include <optional>
#include <string>
#include <variant>

#include "settings/Options.h"

// The settings file's one section.
inline constexpr char kOptionSection[] = "OPTION";

// One key of the settings file's OPTION section: its name, the member of Options it fills, what
// a missing or unreadable key reads as, and the range a stored value must lie in.
struct SettingKey {
  const char* name;
  std::variant<int Options::*, bool Options::*, std::optional<int> Options::*,
               std::string Options::*>
      member;
  // The default; none for a member left empty by a missing key (Options' default leaves every
  // optional member empty, so a close without that window's part writes no such key), and for a
  // text, whose default is Options' own.
  std::optional<int> fallback;
  // A stored value outside reads as the default.
  int low = INT_MIN;
  int high = INT_MAX;
};

// Every key, in the order a close writes them: the map window's place, the mob data window's
// bounds after WIDTH, the menu checks, then the interface language.
inline constexpr SettingKey kSettingKeys[] = {
    {"TOP", &Options::top, 0},
    {"LEFT", &Options::left, 0},
    {"INDEX", &Options::index, 0},
    {"WIDTH", &Options::width, 300},
    {"D_LEFT", &Options::d_left, std::nullopt},
    {"D_TOP", &Options::d_top, std::nullopt},
    {"D_WIDTH", &Options::d_width, Options::kMobWindowWidth},
    {"D_HEIGHT", &Options::d_height, Options::kMobWindowHeight},
    {"STAY_TOP", &Options::stay_top, 1},
    {"VIEW_STYLE", &Options::view_style, Options::kViewStyleNormal},
    {"ALPHABLEND", &Options::alphablend, 0},
    {"ALPHA_VALUE", &Options::alpha_value, 196, 1, 255},
    {"SELLIST_VIEW", &Options::sellist_view, 1},
    {"LANGUAGE", &Options::language, std::nullopt},
};
