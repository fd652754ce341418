#pragma once

#include <filesystem>
#include <functional>

#include "mapwindow/Placement.h"

namespace platform {

// The folder the program reads its data from: the executable's folder.
std::filesystem::path DataFolder();

// The settings file: the executable's path with ".ini" in place of its extension.
std::filesystem::path SettingsPath();

// Tests point both at a folder of their own; an empty path restores the executable's.
void SetDataFolderForTests(const std::filesystem::path& folder);

// The primary screen's work area; the whole screen when the desktop reports none.
Rect WorkArea();

// The primary screen's full size as (0, 0, width, height).
Rect ScreenRect();

// The system's default beep.
void Beep();

// Tests count beeps instead of sounding them; empty restores the beep.
void SetBeepRecorder(std::function<void()> recorder);

}  // namespace platform
