#include "platform/SingleInstance.h"

#include <QWidget>

// The claim itself is the system's: SingleInstancePosix.cpp, SingleInstanceWin32.cpp.

namespace platform {

void BringToFront(QWidget* window) {
  if (!window || !window->isVisible()) return;
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->raise();
  window->activateWindow();
}

}  // namespace platform
