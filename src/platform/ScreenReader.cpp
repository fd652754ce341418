#include "platform/ScreenReader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

namespace platform {
namespace {

// The widgets hidden from screen readers; each leaves the set when it is destroyed.
QSet<const QObject*>& Decorations() {
  static QSet<const QObject*> decorations;
  return decorations;
}

bool Shown(const QWidget* child) {
  return !child->isWindow() && !Decorations().contains(child) && !child->inherits("QMenu") &&
         !child->inherits("QFocusFrame");
}

// A status bar read without its decorations.
class StatusBarReading : public QAccessibleWidget {
 public:
  explicit StatusBarReading(QWidget* bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}

  int childCount() const override { return static_cast<int>(Parts().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> parts = Parts();
    if (index < 0 || index >= parts.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(parts[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    return static_cast<int>(Parts().indexOf(qobject_cast<QWidget*>(child->object())));
  }

 private:
  QList<QWidget*> Parts() const {
    QList<QWidget*> parts;
    for (QWidget* child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (Shown(child)) parts << child;
    }
    return parts;
  }
};

QAccessibleInterface* StatusBarFactory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String("QStatusBar")) return nullptr;
  auto* bar = qobject_cast<QWidget*>(object);
  return bar ? new StatusBarReading(bar) : nullptr;
}

QAccessibleInterface* WindowFactory(const QString& class_name, QObject* object) {
  // Asked from the most derived class down: every widget class of Qt has its own reading
  // before "QWidget" is asked, so only plain widgets arrive here.
  if (class_name != QLatin1String("QWidget")) return nullptr;
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget || !widget->isWindow()) return nullptr;
  const QAccessible::Role role =
      widget->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
  return new QAccessibleWidget(widget, role);
}

}  // namespace

void ReadTopLevelWidgetsAsWindows() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(WindowFactory);
}

void HideFromScreenReaders(QWidget* decoration) {
  static bool installed = false;
  if (!installed) {
    installed = true;
    QAccessible::installFactory(StatusBarFactory);
  }
  if (Decorations().contains(decoration)) return;
  Decorations().insert(decoration);
  QObject::connect(decoration, &QObject::destroyed,
                   [](QObject* gone) { Decorations().remove(gone); });
}

void Announce(QWidget* window, const QString& text) {
  QWidget* focused = window->focusWidget();
  if (!focused) focused = window;
  // The same text again would change nothing, and nothing would be spoken.
  if (focused->accessibleDescription() == text) focused->setAccessibleDescription(QString());
  focused->setAccessibleDescription(text);
}

}  // namespace platform
