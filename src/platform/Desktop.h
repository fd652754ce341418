#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "data/TextFile.h"
#include "geometry/Geometry.h"
#include "platform/Dialogs.h"

namespace platform {

// The folder the program reads its data from: the executable's folder, or the sample folder in
// it while that holds no table (DataFolderOf), as it stands now.
std::filesystem::path DataFolder();

// The settings file: the executable's path with ".ini" in place of its extension.
std::filesystem::path SettingsPath();

// Every monitor of the desktop, the primary one first, each with its work area (the whole
// monitor when the desktop reports none), in the windows' own coordinates. Never empty.
std::vector<ScreenArea> Screens();

// The monitor holding the largest part of `window` (the primary one when it touches none).
ScreenArea ScreenOf(const Rect& window);

// Whether the program can place its windows and learn their places. Not on native Wayland: a
// client there neither moves itself nor hears where the compositor put it, and what Qt reports
// is made up; nor can it keep a window above others or make it translucent.
bool CanPlaceWindows();

// The system's default beep.
void Beep();

// What the windows need from outside the program, handed to each at its creation by the start.
struct Services {
  // Tables, lists and pictures: decided once, so pictures and lists come from the folder the
  // tables came from.
  std::filesystem::path data_folder;
  std::filesystem::path settings_path;       // the settings file
  bool can_place_windows = true;             // as CanPlaceWindows answers
  std::function<void()> beep;                // on a search that finds nothing
  Boxes boxes;                               // the error report and the message boxes
  const FileOpener* files = &SystemFiles();  // opens the tables and the mob lists
};

// The program's own: the data folder as it stands at the start, the settings file beside the
// executable, the platform's answer on placing, the system's beep and boxes.
Services SystemServices();

}  // namespace platform
