#include "mapwindow/MapImage.h"

#include <QPainter>

MapImage::MapImage(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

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
    painter.drawImage(QPoint(0, 0), m_bitmap);
  }
}
