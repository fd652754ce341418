#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// CP932 data bytes as screen text (0x81 0x60 shows as U+FF5E).
QString FromCp932(std::string_view bytes);

// FromCp932 of every text, in order, through one converter.
QStringList FromCp932All(const std::vector<std::string>& texts);

// Typed or shown text back to CP932 bytes, for comparisons with the data.
std::string ToCp932(const QString& text);

}  // namespace platform
