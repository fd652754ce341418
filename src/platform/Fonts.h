#pragma once

#include <QFont>

namespace platform {

// "ＭＳ Ｐゴシック" at a pixel height, falling back to IPAPGothic (same metrics) where the
// Windows font is missing.
QFont UiFont(int pixel_size);

}  // namespace platform
