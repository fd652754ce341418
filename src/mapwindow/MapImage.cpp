/*
 * Setters only store state and schedule a repaint; paintEvent then layers background, bitmap and
 * focus mark from that state, and focus changes repaint so the mark keeps up.
 */
#include "mapwindow/MapImage.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "platform/KeyboardFocus.h"

MapImage::MapImage(QWidget* parent) : QWidget(parent) {
  // Qt skips clearing the background, so paintEvent must cover the whole control itself, even
  // without a bitmap.
  setAttribute(Qt::WA_OpaquePaintEvent);
  platform::HideFocusMarksAfterClicks();
}

void MapImage::SetStretch(bool on) {
  m_stretch = on;
  update();
}

void MapImage::SetBitmap(const QImage& bitmap) {
  m_bitmap = bitmap;
  update();
}

void MapImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().button());
  if (m_bitmap.isNull()) return;
  if (m_stretch) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_bitmap);
  } else {
    // The bitmap's device pixel ratio sets its drawn size: 400 pixels at ratio 2 cover 200 of the
    // control's.
    painter.drawImage(QPoint(0, 0), m_bitmap);
  }
  // Only a focus that came by the keyboard is marked: a click on the picture drags the window.
  if (platform::KeyboardFocusShown(this)) {
    QStyleOptionFocusRect mark;
    mark.initFrom(this);
    mark.rect = rect().adjusted(2, 2, -2, -2);
    mark.backgroundColor = palette().color(QPalette::Button);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter, this);
  }
}

void MapImage::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void MapImage::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}
