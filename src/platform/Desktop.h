#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "geometry/Geometry.h"

namespace platform {

// The folder the program reads its data from: the executable's folder, or the sample folder in
// it while that holds no table (DataFolderOf). Once settled, the same folder for the whole run.
std::filesystem::path DataFolder();

// Decides DataFolder for the rest of the run; the map window does so before reading the tables,
// so pictures and lists come from the folder the tables came from.
void SettleDataFolder();

// The settings file: the executable's path with ".ini" in place of its extension.
std::filesystem::path SettingsPath();

// Tests put the program folder (data, sample and settings) at a folder of their own and unsettle
// the data folder; an empty path restores the executable's.
void SetDataFolderForTests(const std::filesystem::path& folder);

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

// Tests count beeps instead of sounding them; empty restores the beep.
void SetBeepRecorder(std::function<void()> recorder);

}  // namespace platform
