#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QWidget>

#include "system/FileAccess.h"

// The claim itself is the system's: SingleInstancePosix.cpp, SingleInstanceWin32.cpp.

namespace platform {

QString FolderKey(const std::filesystem::path& program_folder) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::weakly_canonical(program_folder, ec);
  if (ec) folder = program_folder;
  std::string text = os::PathToUtf8(folder);  // on Linux the name's own bytes, whatever they are
#ifdef _WIN32
  text = QString::fromStdString(text).toLower().toStdString();  // Windows' names ignore case
#endif
  return QString::fromLatin1(
      QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256)
          .toHex()
          .left(32));
}

void BringToFront(QWidget* window) {
  if (!window || !window->isVisible()) return;
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->raise();
  window->activateWindow();
}

}  // namespace platform
