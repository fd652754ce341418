#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "mapwindow/Placement.h"

namespace platform {

// The folder the program reads its data from: the executable's folder.
std::filesystem::path DataFolder();

// The settings file: the executable's path with ".ini" in place of its extension.
std::filesystem::path SettingsPath();

// Tests point both at a folder of their own; an empty path restores the executable's.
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
