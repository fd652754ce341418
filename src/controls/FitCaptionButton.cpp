#include "controls/FitCaptionButton.h"

#include <QFontMetricsF>
#include <QStyleOptionButton>
#include <QStylePainter>

QRect FitCaptionButton::CaptionArea() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

void FitCaptionButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  // The face, the frame and the focus mark as the style draws them; the caption follows.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);

  QRectF area = CaptionArea();
  if (isDown() || isChecked()) {
    area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                   style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
  }
  const qreal needed = QFontMetricsF(font()).horizontalAdvance(caption);
  QRectF text(area.center().x() - needed / 2, area.top(), needed, area.height());
  if (needed > area.width()) {
    // Narrowed about the area's centre, just enough to lie within it.
    painter.translate(area.center().x(), 0);
    painter.scale(area.width() / needed, 1);
    painter.translate(-area.center().x(), 0);
  }
  style()->drawItemText(&painter, text.toAlignedRect(), Qt::AlignCenter | Qt::TextShowMnemonic,
                        option.palette, isEnabled(), caption, QPalette::ButtonText);
}
