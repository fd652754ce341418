#pragma once

#include <functional>
#include <memory>

#include "links/MobWindowLink.h"
#include "links/SearchDialogLink.h"
#include "mapwindow/TForm1.h"
#include "mobwindow/TForm3.h"
#include "search/TForm2.h"
#include "search/TForm4.h"

namespace platform {
class WindowFrame;
struct Services;
}  // namespace platform

// The program's four windows. Ended in the reverse order of their creation: the search dialogs
// first, the map window, which owns the tables, last.
struct ProgramWindows {
  std::unique_ptr<TForm1> form1;
  std::unique_ptr<TForm3> form3;
  std::unique_ptr<TForm2> form2;
  std::unique_ptr<TForm4> form4;
  // What the map window asks of the windows created after it, wired to each once it exists.
  MobWindowLink mob_window_link;
  SearchDialogLink map_search_link;
  SearchDialogLink mob_search_link;

  void EndWindows();
  ~ProgramWindows() { EndWindows(); }
};

// Waits after a window's show until the window manager has placed it.
using SettleWindow = std::function<void(platform::WindowFrame& place)>;

// Creates the windows in the program's order: the map window (tables, settings) and its show,
// then the mob data window beside it, whose show loads the selected map, then the two search
// dialogs, hidden. Each window is handed the links of the windows created before it; the map
// window is linked to each later one once that one exists, so a window created later does not
// exist for it yet while an earlier one is created. `settle` runs after each
// show: the window manager settles each window before the next asks for a place next to it.
// Every window gets what it needs from outside the program from `services`, which outlives them.
void StartWindows(ProgramWindows& windows, const platform::Services& services,
                  const SettleWindow& settle);

// The mob data window's step of the start: created over `tables` with the settings read at
// start, beside the map window when there is one, then shown and settled. Its show loads the
// map window's selected map.
void StartMobWindow(ProgramWindows& windows, const platform::Services& services,
                    const Tables& tables, const Options& options, const SettleWindow& settle);

// The program's wait: until the window has settled, at most 1.5 s.
void WaitForWindowManager(platform::WindowFrame& place);
