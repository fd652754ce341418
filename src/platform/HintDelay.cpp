#include "platform/HintDelay.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

namespace platform {
namespace {
constexpr int kHintDelayMs = 600;

// Qt takes the hint delay from the style, so the current style is wrapped.
class HintDelayStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return kHintDelayMs;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};
}  // namespace

void SetApplicationHintDelay() {
  QStyle* current = QApplication::style();
  if (dynamic_cast<HintDelayStyle*>(current)) return;
  // A fresh base of the same kind: the application deletes its old style when given a new one.
  QApplication::setStyle(new HintDelayStyle(QStyleFactory::create(current->name())));
}

}  // namespace platform
