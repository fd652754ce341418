#pragma once

#include <QColor>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <optional>

#include "controls/CButtonLook.h"

class QEnterEvent;

// A push button that paints itself: caption alignment and offsets, several caption lines, three
// frame styles with their own colours, an optional focus rectangle, and mouse enter/leave signals.
// Clicks, keys, focus and default handling stay QPushButton's, and so does its accessible name.
//
// Colours left unset follow the palette, standing in for the desktop's system colours:
// FrameColor is WindowText (the window frame colour, black in the usual palettes), EdgeHighlight
// Light, EdgeShadow Dark; the disabled background is Button, the disabled caption Light over Dark;
// the caption is ButtonText; Color is the parent's background.
class TCButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TCButton(QWidget* parent = nullptr);

  // Caption lines, drawn one under the other while the text is empty. Setting a list whose lines
  // make the same text (each line followed by CR LF) changes nothing.
  QStringList CaptionLines() const { return m_caption_lines; }
  void SetCaptionLines(const QStringList& lines);

  // Enabled background.
  QColor Color() const;
  void SetColor(const QColor& colour);

  TNHAlignment CapAlignH() const { return m_props.cap_align_h; }
  void SetCapAlignH(TNHAlignment align);
  TNVAlignment CapAlignV() const { return m_props.cap_align_v; }
  void SetCapAlignV(TNVAlignment align);
  TButtonStyle ButtonStyle() const { return m_props.button_style; }
  void SetButtonStyle(TButtonStyle style);
  // When off, a bsStd caption moves one pixel toward its aligned edge while no outer frame shows.
  bool CapFixed() const { return m_props.cap_fixed; }
  void SetCapFixed(bool on);
  // Whether the dotted focus rectangle is drawn.
  bool Focusline() const { return m_props.focusline; }
  void SetFocusline(bool on);
  int CapOffsetH() const { return m_props.cap_offset_h; }
  void SetCapOffsetH(int pixels);
  int CapOffsetV() const { return m_props.cap_offset_v; }
  void SetCapOffsetV(int pixels);
  // An invalid QColor puts a colour back to following the palette.
  QColor FrameColor() const;
  void SetFrameColor(const QColor& colour);
  QColor EdgeHighlight() const;
  void SetEdgeHighlight(const QColor& colour);
  QColor EdgeShadow() const;
  void SetEdgeShadow(const QColor& colour);

  // The mouse is over the button (tracked in every style; only bsIELike shows it).
  bool Hot() const { return m_hot; }
  // The button Enter would press: it has the focus, or it is the default button while no push
  // button of its window has the focus.
  bool ActiveDefault() const;
  // It has the focus and the focus came by the keyboard: then its focus rectangle is drawn even
  // with Focusline off.
  bool KeyboardFocus() const;

  QSize sizeHint() const override;

 signals:
  void MouseEnter();  // the button became hot
  void MouseLeave();  // the mouse left the hot button

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void MouseEntered();
  void MouseLeft();
  void CheckStillOver();
  void FocusMoved();
  LookColors Colours() const;
  QColor SystemColour(QPalette::ColorRole role) const;
  template <typename T>
  void SetProp(T CButtonProps::*field, T value);
  void SetColour(std::optional<QColor>& own, const QColor& current, const QColor& colour);

  CButtonProps m_props;
  QStringList m_caption_lines;
  std::optional<QColor> m_color;  // unset: the parent's background
  std::optional<QColor> m_frame_color;
  std::optional<QColor> m_edge_highlight;
  std::optional<QColor> m_edge_shadow;
  bool m_hot = false;
  bool m_active_default = false;  // as last seen, to repaint when it changes
  bool m_left_down = false;       // the left button was pressed on this button and is still down
  QTimer m_hover_timer;           // re-checks the cursor after the last move over a hot button
};
