#pragma once

#include <cstdint>
#include <optional>
#include <string>

class SettingsFile;

// The program's settings: the keys of the settings file's OPTION section. Each key's
// name, default and range stand in kSettingKeys (SettingKeys.h). The windows apply their part at
// start and collect it at close.
struct Options {
  // Every key at its default; the mob data window's keys empty.
  Options();

  // The map window: its outer top-left corner and width, and the selected map (checked against
  // the map table by the window, which alone knows its size).
  int left;
  int top;
  int width;
  int index;
  bool stay_top;      // 最前面表示, for both windows
  bool alphablend;    // 半透過で表示
  int alpha_value;    // the translucency level; kept whether translucency is on
  bool sellist_view;  // 選択リスト表示

  // The mob data window. Read, a missing corner means "beside the map window"; written, an empty
  // value leaves the stored one as it is (no mob window, or no layout checked).
  std::optional<int> d_left;
  std::optional<int> d_top;
  std::optional<int> d_width;
  std::optional<int> d_height;
  // The mob list's layout as stored: 0 Easy, 1 Normal, 2 Detail; any other number picks none.
  std::optional<int> view_style;

  // The interface language as stored: "ja", "en" or "auto" (the system's). Another value reads
  // as "auto" and is written back as it stands, for the version that knows it.
  std::string language;

  static constexpr int kMobWindowWidth = 500;
  static constexpr int kMobWindowHeight = 200;
  static constexpr int kViewStyleNormal = 1;  // a first start shows the twelve columns
  static constexpr const char* kLanguageAuto = "auto";
};

// The settings as stored, each missing or unreadable key at its default and each value out of
// its range replaced by the default.
Options ReadOptions(const SettingsFile& file);

// Writes every key that has a value, in the file's own key order.
void WriteOptions(const Options& options, SettingsFile& file);
