#pragma once

#include <QPushButton>

#include "controls/CButtonLook.h"

// A push button that paints itself: caption alignment and offsets, several caption lines, three
// frame styles with their own colours, an optional focus rectangle, and mouse enter/leave events.
class TCButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TCButton(QWidget* parent = nullptr);

  void SetButtonStyle(TButtonStyle style);
  void SetFocusline(bool on);

 private:
  CButtonProps m_props;
};
