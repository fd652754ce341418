#include "geometry/PictureFit.h"

#include <cmath>

int FitClientHeight(std::int32_t picture_w, std::int32_t picture_h, std::int32_t client_w,
                    int bar_height) {
  const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(picture_h) *
                                                 static_cast<std::uint32_t>(client_w));
  // A picture of width 0 never loads; guard the division all the same.
  const double exact = picture_w == 0 ? 0.0 : static_cast<double>(product) / picture_w;
  // nearbyint under the default rounding mode sends exact halves to the even neighbour.
  return static_cast<int>(std::nearbyint(exact)) + bar_height;
}

Point PlaceholderOrigin(int w, int h) { return {(w - 200) / 2, h / 2}; }
