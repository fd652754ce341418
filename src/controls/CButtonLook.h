#pragma once

#include <cstdint>

// clang-format off
enum class TNHAlignment : std::uint8_t { haLeft, haCenter, haRight };
enum class TNVAlignment : std::uint8_t { vaTop, vaCenter, vaBottom };
enum class TButtonStyle : std::uint8_t { bsStd, bsIELike, bsNone };
// clang-format on

// The caption button's own properties, as set after construction.
struct CButtonProps {
  TNHAlignment cap_align_h = TNHAlignment::haCenter;
  TNVAlignment cap_align_v = TNVAlignment::vaCenter;
  TButtonStyle button_style = TButtonStyle::bsStd;
  bool cap_fixed = true;
  bool focusline = true;
  int cap_offset_h = 0;
  int cap_offset_v = 0;
};
