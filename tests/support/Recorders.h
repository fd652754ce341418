#pragma once

#include <QString>
#include <QStringList>

#include "platform/Dialogs.h"

// Keeps what the error report and the message boxes would have shown, so no modal box opens.
class BoxRecorders {
 public:
  // Records what goes through AsBoxes.
  BoxRecorders() = default;
  // Also takes the place of `boxes` (those the windows were handed) for as long as it lives, and
  // gives back what was there at its end.
  explicit BoxRecorders(platform::Boxes& boxes);
  ~BoxRecorders();
  BoxRecorders(const BoxRecorders&) = delete;
  BoxRecorders& operator=(const BoxRecorders&) = delete;

  // Boxes that record here.
  platform::Boxes AsBoxes();

  QStringList errors;    // error box texts, in order
  QStringList messages;  // plain message box texts, in order
  QStringList captions;  // the caption of every box, in order
  QStringList details;   // the secondary text of every box, in order (empty where it has none)

 private:
  platform::Boxes* m_replaced = nullptr;
  platform::Boxes m_before;
};
