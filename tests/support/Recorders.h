#pragma once

#include <QString>
#include <QStringList>

// Replaces the error report and the message boxes for as long as it lives, so no modal box opens;
// keeps what each would have shown.
class BoxRecorders {
 public:
  BoxRecorders();
  ~BoxRecorders();
  BoxRecorders(const BoxRecorders&) = delete;
  BoxRecorders& operator=(const BoxRecorders&) = delete;

  QStringList errors;    // error box texts, in order
  QStringList messages;  // plain message box texts, in order
  QStringList captions;  // the caption of every box, in order
  QStringList details;   // the secondary text of every box, in order (empty where it has none)
};
