#pragma once

#include <functional>
#include <string_view>

struct Options;

// What the map window asks of the mob data window: its list filled for the map just loaded, its
// part of the settings at close, shown or hidden (Mobデータ表示), kept on top (最前面表示). The
// mob data window is created after the map window, so the program's start wires these to it
// once it exists; the map window knows nothing else of it.
struct MobWindowLink {
  // Refills the list from dat/<key>.txt; throws on a bad number or an unreadable list.
  std::function<void(std::string_view map_key)> fill_list;
  // Its outer bounds and the checked layout, into `options`.
  std::function<void(Options& options)> collect_options;
  std::function<void(bool shown)> show;
  std::function<void(bool on)> stay_on_top;
};
