#pragma once

#include <QImage>
#include <QWidget>

// The picture control: one bitmap, drawn stretched to the control (a map) or unscaled from the
// top-left corner (the placeholder, made at the control's size). Reached by Tab, it draws a
// focus mark inside its edge.
class MapImage : public QWidget {
  Q_OBJECT
 public:
  explicit MapImage(QWidget* parent = nullptr);

  void SetStretch(bool on);
  bool Stretch() const { return m_stretch; }
  void SetBitmap(const QImage& bitmap);
  const QImage& Bitmap() const { return m_bitmap; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The focus mark comes and goes with the focus.
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QImage m_bitmap;
  bool m_stretch = true;
};
