#pragma once

#include <cstdint>
#include <optional>

class SettingsFile;

// The program's settings: the thirteen keys of the settings file's OPTION section, each with its
// default and range. The windows apply their part at start and collect it at close.
struct Options {
  // The map window: its outer top-left corner and width, and the selected map (checked against
  // the map table by the window, which alone knows its size).
  int left = 0;
  int top = 0;
  int width = 300;
  int index = 0;
  bool stay_top = true;      // 最前面表示, for both windows
  bool alphablend = false;   // 半透過で表示
  int alpha_value = 196;     // the translucency level, 1..255; kept whether translucency is on
  bool sellist_view = true;  // 選択リスト表示

  // The mob data window. Read, a missing corner means "beside the map window"; written, an empty
  // value leaves the stored one as it is (no mob window, or no layout checked).
  std::optional<int> d_left;
  std::optional<int> d_top;
  std::optional<int> d_width;
  std::optional<int> d_height;
  // The mob list's layout as stored: 0 Easy, 1 Normal, 2 Detail; any other number picks none.
  std::optional<int> view_style;

  static constexpr int kMobWindowWidth = 500;
  static constexpr int kMobWindowHeight = 200;
  static constexpr int kViewStyleNormal = 1;  // a first start shows the twelve columns
};

// The settings as stored, each missing or unreadable key at its default and each value out of
// its range replaced by the default.
Options ReadOptions(const SettingsFile& file);

// Writes every key that has a value, in the file's own key order: map window first, the mob
// window's keys after WIDTH, then the menu checks.
void WriteOptions(const Options& options, SettingsFile& file);
