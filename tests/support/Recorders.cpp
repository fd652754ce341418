#include "support/Recorders.h"

#include "platform/Dialogs.h"

BoxRecorders::BoxRecorders() {
  platform::SetErrorRecorder(
      [this](const QString& caption, const QString& text, const QString& detail) {
        captions << caption;
        details << detail;
        errors << text;
      });
  platform::SetMessageRecorder(
      [this](const QString& caption, const QString& text, const QString& detail) {
        captions << caption;
        details << detail;
        messages << text;
      });
}

BoxRecorders::~BoxRecorders() {
  platform::SetErrorRecorder({});
  platform::SetMessageRecorder({});
}
