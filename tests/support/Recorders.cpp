#include "support/Recorders.h"

#include "platform/Dialogs.h"

BoxRecorders::BoxRecorders() {
  platform::SetErrorRecorder([this](const QString& caption, const QString& text) {
    captions << caption;
    errors << text;
  });
  platform::SetMessageRecorder([this](const QString& caption, const QString& text) {
    captions << caption;
    messages << text;
  });
}

BoxRecorders::~BoxRecorders() {
  platform::SetErrorRecorder({});
  platform::SetMessageRecorder({});
}
