#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "geometry/Geometry.h"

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

// The system's default beep.
void Beep();

// Tests count beeps instead of sounding them; empty restores the beep.
void SetBeepRecorder(std::function<void()> recorder);

}  // namespace platform
