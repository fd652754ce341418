#pragma once

#include <QImage>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// A map picture read as the map window shows it: decoded as a bitmap whatever its content says,
// within Qt's limit on the memory one picture may take. A null image when it cannot be.
QImage ReadMapPicture(const std::filesystem::path& path);

// Why ReadMapPicture gives no picture for `path` (UTF-8: "does not decode: ..." or "is larger
// than the program will show: ..."); nothing when it gives one.
std::optional<std::string> MapPictureProblem(const std::filesystem::path& path);

}  // namespace platform
