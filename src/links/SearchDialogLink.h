#pragma once

#include <functional>

// What the map window asks of a search dialog: to open, above the program's windows while they
// stay on top (`on_top`). Wired by the program's start once the dialog exists.
struct SearchDialogLink {
  std::function<void(bool on_top)> open;
};
