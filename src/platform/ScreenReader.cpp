#include "platform/ScreenReader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace platform {
namespace {

// The widgets hidden from screen readers; each leaves the set when it is destroyed.
QSet<const QObject*>& Decorations() {
  static QSet<const QObject*> decorations;
  return decorations;
}

// The never drawn child of a window that carries its announcements.
class Announcement final : public QWidget {
 public:
  using QWidget::QWidget;
};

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

// The never drawn child that carries a window's announcements: a notification, which screen
// readers speak (role, name) each time it is reported as shown.
QAccessibleInterface* AnnouncementFactory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String("QWidget")) return nullptr;
  auto* widget = qobject_cast<QWidget*>(object);
  if (!dynamic_cast<Announcement*>(widget)) return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Notification);
}

QWidget* AnnouncementOf(QWidget* window) {
  for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (dynamic_cast<Announcement*>(child)) return child;
  }
  static bool installed = false;
  if (!installed) {
    installed = true;
    QAccessible::installFactory(AnnouncementFactory);
  }
  auto* announcement = new Announcement(window);
  announcement->setObjectName(QStringLiteral("Announcement"));
  announcement->setGeometry(0, 0, 0, 0);
  announcement->hide();
  return announcement;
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
  if (text.isEmpty()) return;
  // What one handler announces, in whichever windows, is heard as one message: a reader cuts a
  // message short when the next one comes.
  static QStringList pending;
  static QPointer<QWidget> announcement;
  pending << text;
  if (pending.size() > 1) return;
  announcement = AnnouncementOf(window->window());
  // Timed on the application: a window closed meanwhile takes nothing pending with it.
  QTimer::singleShot(0, qApp, [] {
    const QString joined = pending.join(QStringLiteral(" "));
    pending.clear();
    if (!announcement) return;
    announcement->setAccessibleName(joined);
    // Reported as shown, never shown: nothing on the screen changes. Qt 6.4 has no announcement
    // event, and name or description changes reach screen readers without their new text.
    QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  });
}

}  // namespace platform
