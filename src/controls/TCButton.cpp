#include "controls/TCButton.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "platform/KeyboardFocus.h"

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// The whole text of a line list: every line followed by CR LF.
QString FullText(const QStringList& lines) {
  QString text;
  for (const QString& line : lines)
    text += line + kLineBreak;
  return text;
}

int AlignmentFlag(TNHAlignment align) {
  switch (align) {
    case TNHAlignment::haLeft:
      return Qt::AlignLeft;
    case TNHAlignment::haCenter:
      return Qt::AlignHCenter;
    case TNHAlignment::haRight:
      return Qt::AlignRight;
  }
  return Qt::AlignHCenter;
}

}  // namespace

TCButton::TCButton(QWidget* parent) : QPushButton(parent) {
  resize(75, 25);
  setFocusPolicy(Qt::StrongFocus);
  // Moves arrive without a pressed button too: the first one inside makes the button hot.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel comes from the off-screen image

  m_hover_timer.setSingleShot(true);
  m_hover_timer.setInterval(100);
  connect(&m_hover_timer, &QTimer::timeout, this, &TCButton::CheckStillOver);
  connect(qApp, &QApplication::focusChanged, this, &TCButton::FocusMoved);
  platform::HideFocusMarksAfterClicks();
}

template <typename T>
void TCButton::SetProp(T CButtonProps::*field, T value) {
  if (m_props.*field == value) return;
  m_props.*field = value;
  update();
}

void TCButton::SetCapAlignH(TNHAlignment align) { SetProp(&CButtonProps::cap_align_h, align); }
void TCButton::SetCapAlignV(TNVAlignment align) { SetProp(&CButtonProps::cap_align_v, align); }
void TCButton::SetButtonStyle(TButtonStyle style) { SetProp(&CButtonProps::button_style, style); }
void TCButton::SetCapFixed(bool on) { SetProp(&CButtonProps::cap_fixed, on); }
void TCButton::SetFocusline(bool on) { SetProp(&CButtonProps::focusline, on); }
void TCButton::SetCapOffsetH(int pixels) { SetProp(&CButtonProps::cap_offset_h, pixels); }
void TCButton::SetCapOffsetV(int pixels) { SetProp(&CButtonProps::cap_offset_v, pixels); }

void TCButton::SetCaptionLines(const QStringList& lines) {
  if (FullText(lines) == FullText(m_caption_lines)) return;
  m_caption_lines = lines;
  update();
}

void TCButton::SetColour(std::optional<QColor>& own, const QColor& current, const QColor& colour) {
  if (!colour.isValid()) {
    if (!own) return;
    own.reset();
  } else {
    if (colour.rgba() == current.rgba()) return;
    own = colour;
  }
  update();
}

// The desktop's colours are one set for the whole program: the active group, whatever the
// button's own state.
QColor TCButton::SystemColour(QPalette::ColorRole role) const {
  return palette().color(QPalette::Active, role);
}

QColor TCButton::Color() const {
  if (m_color) return *m_color;
  const QWidget* parent = parentWidget();
  if (!parent) return SystemColour(QPalette::Window);
  return parent->palette().color(QPalette::Active, parent->backgroundRole());
}
void TCButton::SetColor(const QColor& colour) { SetColour(m_color, Color(), colour); }

QColor TCButton::FrameColor() const {
  return m_frame_color.value_or(SystemColour(QPalette::WindowText));
}
void TCButton::SetFrameColor(const QColor& colour) {
  SetColour(m_frame_color, FrameColor(), colour);
}

QColor TCButton::EdgeHighlight() const {
  return m_edge_highlight.value_or(SystemColour(QPalette::Light));
}
void TCButton::SetEdgeHighlight(const QColor& colour) {
  SetColour(m_edge_highlight, EdgeHighlight(), colour);
}

QColor TCButton::EdgeShadow() const { return m_edge_shadow.value_or(SystemColour(QPalette::Dark)); }
void TCButton::SetEdgeShadow(const QColor& colour) {
  SetColour(m_edge_shadow, EdgeShadow(), colour);
}

bool TCButton::ActiveDefault() const {
  // The window's focus widget, even while the window is inactive: a focused button keeps its
  // role until the focus moves elsewhere in its own window.
  const QWidget* focused = window()->focusWidget();
  if (focused == this) return true;
  if (qobject_cast<const QPushButton*>(focused)) return false;
  return isDefault();
}

void TCButton::FocusMoved() {
  const bool now = ActiveDefault();
  if (now == m_active_default) return;
  m_active_default = now;
  update();
}

QSize TCButton::sizeHint() const { return {75, 25}; }

LookColors TCButton::Colours() const {
  LookColors colours;
  colours.color = Color().rgb();
  colours.btn_face = SystemColour(QPalette::Button).rgb();
  colours.font = SystemColour(QPalette::ButtonText).rgb();
  colours.btn_highlight = SystemColour(QPalette::Light).rgb();
  colours.btn_shadow = SystemColour(QPalette::Dark).rgb();
  colours.frame_color = FrameColor().rgb();
  colours.edge_highlight = EdgeHighlight().rgb();
  colours.edge_shadow = EdgeShadow().rgb();
  return colours;
}

void TCButton::paintEvent(QPaintEvent*) {
  const int w = width();
  const int h = height();
  if (w <= 0 || h <= 0) return;

  // The image has the screen's own pixels, so the caption is drawn sharp at any scale; the
  // look's lines and dots cover the device pixels of their button pixels.
  const double scale = devicePixelRatioF();
  const int device_w = DeviceEdge(w, scale);
  const int device_h = DeviceEdge(h, scale);

  // The image is drawn in two hands on the same pixels: Qt lays out the glyphs, the look's own
  // renderer does the background, frame lines and focus dots.
  PixelBuffer buffer(device_w, device_h);
  QImage image(reinterpret_cast<uchar*>(buffer.pixels.data()), device_w, device_h, device_w * 4,
               QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
  image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));

  // Lines break at CR LF only; an empty text needs no height.
  const QString text = !this->text().isEmpty() ? this->text() : m_caption_lines.join(kLineBreak);
  const QStringList lines = text.isEmpty() ? QStringList() : text.split(kLineBreak);
  const QFontMetrics metrics(font(), &image);
  const int line_height = metrics.height();

  CButtonState state;
  state.enabled = isEnabled();
  state.sel = isDown();
  state.foc = hasFocus();
  state.hot = m_hot;
  state.active_default = ActiveDefault();
  state.keyboard_focus = KeyboardFocus();
  m_active_default = state.active_default;

  const CButtonLook look =
      ComputeButtonLook(m_props, w, h, static_cast<int>(lines.size()) * line_height, state);

  // TextSingleLine: a lone CR or LF inside a line is not a break. "&" underlines the next
  // character, "&&" is one ampersand.
  const int flags = AlignmentFlag(m_props.cap_align_h) | Qt::AlignTop | Qt::TextShowMnemonic |
                    Qt::TextDontClip | Qt::TextSingleLine;
  const auto paint_caption = [&](const CaptionDraw& draw, std::uint32_t colour) {
    QPainter painter(&image);
    painter.setFont(font());
    painter.setPen(QColor::fromRgb(colour));
    for (int i = 0; i < lines.size(); ++i) {
      const QRect line(draw.rect.left, draw.rect.top + i * line_height,
                       draw.rect.right - draw.rect.left, line_height);
      painter.drawText(line, flags, lines[i]);
    }
  };
  RenderButtonLook(look, Colours(), buffer, paint_caption, scale);

  QPainter(this).drawImage(QPointF(0, 0), image);
}

bool TCButton::KeyboardFocus() const { return platform::KeyboardFocusShown(this); }

void TCButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) update();
}

void TCButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_left_down = true;
  QPushButton::mousePressEvent(event);
}

void TCButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_left_down = false;
  QPushButton::mouseReleaseEvent(event);
}

// The second press of a double click presses the button again, so it gives a second click.
void TCButton::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TCButton::mouseMoveEvent(QMouseEvent* event) {
  const bool held = m_left_down && (event->buttons() & Qt::LeftButton);
  if (!m_hot && !held && rect().contains(event->position().toPoint())) MouseEntered();
  if (m_hot) m_hover_timer.start();
  QPushButton::mouseMoveEvent(event);
}

void TCButton::enterEvent(QEnterEvent* event) {
  MouseEntered();
  QPushButton::enterEvent(event);
}

void TCButton::leaveEvent(QEvent* event) {
  MouseLeft();
  QPushButton::leaveEvent(event);
}

// Entry is reported twice (the first move inside and Qt's enter event): only the first counts,
// unless the left button is held down on the button, when every report does.
void TCButton::MouseEntered() {
  const bool held = m_left_down && (QGuiApplication::mouseButtons() & Qt::LeftButton);
  if (m_hot && !held) return;
  m_hot = true;
  update();
  m_hover_timer.start();
  emit MouseEnter();
}

// Leaving is reported by Qt and by the hover timer; the first report ends the hot state.
void TCButton::MouseLeft() {
  m_hover_timer.stop();
  if (!m_hot) return;
  m_hot = false;
  update();
  emit MouseLeave();
}

// Qt may not hear of the cursor leaving for another program's window; the position tells.
void TCButton::CheckStillOver() {
  if (!m_hot) return;
  const QPoint global = QCursor::pos();
  const bool over = isVisible() && rect().contains(mapFromGlobal(global)) &&
                    QApplication::widgetAt(global) == this;
  if (!over) MouseLeft();
}
