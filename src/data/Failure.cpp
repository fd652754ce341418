/*
 * Builds the CP932 messages of three kinds of failure and throws each as a Failure, so none of
 * these functions returns. The variable part goes in byte for byte: a path must already be CP932,
 * since nothing here converts it.
 */
#include "data/Failure.h"

#include <string>

namespace {
// リストのインデックスが範囲を超えています (
constexpr std::string_view kListIndexHead =
    "\x83\x8A\x83\x58\x83\x67\x82\xCC\x83\x43\x83\x93\x83\x66\x83\x62\x83\x4E\x83\x58\x82\xAA"
    "\x94\xCD\x88\xCD\x82\xF0\x92\xB4\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7 (";
// Both file pieces carry their own blank, so the path goes between them bare.
constexpr std::string_view kFileHead = "\x83\x74\x83\x40\x83\x43\x83\x8B ";  // ファイル + blank
constexpr std::string_view kCannotOpenTail =
    " \x82\xCD\x8A\x4A\x82\xAF\x82\xDC\x82\xB9\x82\xF1";  // blank + は開けません
}  // namespace

void ThrowListIndexError(long long index) {
  throw Failure(std::string(kListIndexHead) + std::to_string(index) + ")");
}

void ThrowCannotOpen(std::string_view path_cp932) {
  throw Failure(std::string(kFileHead).append(path_cp932).append(kCannotOpenTail));
}

void ThrowNotAnInteger(std::string_view text) {
  throw Failure(std::string("'").append(text).append("' is not a valid integer value"));
}
