/*
 * Builds a font sized in pixels, so screen DPI does not change it, from families tried in order.
 */
#include "platform/Fonts.h"

#include <QStringList>

namespace platform {

QFont UiFont(int pixel_size) {
  QFont font;
  font.setFamilies({QString::fromUtf8("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                    QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  font.setPixelSize(pixel_size);
  return font;
}

}  // namespace platform
