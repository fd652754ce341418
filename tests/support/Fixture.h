#pragma once

#include <string>
#include <string_view>

#include "support/TempDir.h"

// A complete record line for MobTable: name, race, size, element, then fields 4-18 as given
// (a tab-separated tail), or a default tail.
std::string MobLine(std::string_view name, std::string_view race = "R", std::string_view size = "S",
                    std::string_view element = "E",
                    std::string_view tail = "10\t50\t5\t3\t0\t0\t12\t5\t3\t20\t14\t40\t8\t5\t0");

// Writes a 24-bit BMP picture of w x h into the folder (GUI tests only: uses Qt to encode).
void WriteBitmap(const TempDir& dir, const std::string& relative, int w, int h);

// Joins lines with CR LF after each.
std::string CrLf(std::initializer_list<std::string_view> lines);

// Runs the event loop a little, so that shown windows take the geometry they wait to apply
// until their frame is known.
void Settle(int ms = 150);
