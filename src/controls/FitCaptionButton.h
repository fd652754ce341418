#pragma once

#include <QPushButton>

// A push button with the platform's look whose caption always shows whole, also in a button
// smaller than the style's margins were made for (the selection bar's 27 x 22 px ﾏｯﾌﾟ and Mob):
// the caption is drawn centred in the style's caption area and narrowed to its width where it is
// wider, never cut off at the edges or drawn over the frame.
class FitCaptionButton : public QPushButton {
  Q_OBJECT
 public:
  using QPushButton::QPushButton;

  // Where the style puts a push button's caption, in the button's coordinates.
  QRect CaptionArea() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
