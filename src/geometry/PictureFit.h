#pragma once

#include <cstdint>

#include "geometry/Geometry.h"

// Client height that shows a w x h picture at client width cw without distortion, plus the
// selection bar's height when it is shown. h * cw is a 32-bit product (it wraps like the
// original arithmetic), divided in floating point and rounded half to even.
int FitClientHeight(std::int32_t picture_w, std::int32_t picture_h, std::int32_t client_w,
                    int bar_height);

// Top-left corner of the placeholder text in a W x H picture control: ((W - 200) / 2, H / 2),
// both divisions truncating toward zero.
Point PlaceholderOrigin(int w, int h);
