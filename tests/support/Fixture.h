#pragma once

#include <string>
#include <string_view>

#include "support/TempDir.h"
#include "support/TestData.h"

// Writes a 24-bit BMP picture of w x h into the folder (GUI tests only: uses Qt to encode).
void WriteBitmap(const TempDir& dir, const std::string& relative, int w, int h);

// Runs the event loop a little, so that shown windows take the geometry they wait to apply
// until their frame is known.
void Settle(int ms = 150);
