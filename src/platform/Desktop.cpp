#include "platform/Desktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace platform {
namespace {
std::filesystem::path& FolderOverride() {
  static std::filesystem::path folder;
  return folder;
}
std::filesystem::path FromQt(const QString& path) {
  return std::filesystem::path(path.toStdString());
}
}  // namespace

std::filesystem::path DataFolder() {
  if (!FolderOverride().empty()) return FolderOverride();
  return FromQt(QCoreApplication::applicationDirPath());
}

std::filesystem::path SettingsPath() {
  if (!FolderOverride().empty()) return FolderOverride() / "tarnwick.ini";
  std::filesystem::path exe = FromQt(QCoreApplication::applicationFilePath());
  return exe.replace_extension(".ini");
}

void SetDataFolderForTests(const std::filesystem::path& folder) { FolderOverride() = folder; }

Rect WorkArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {0, 0, 0, 0};
  QRect area = screen->availableGeometry();
  if (area.isEmpty()) area = screen->geometry();
  return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

Rect ScreenRect() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {0, 0, 0, 0};
  const QRect s = screen->geometry();
  return {0, 0, s.width(), s.height()};
}

namespace {
std::function<void()>& BeepRecorder() {
  static std::function<void()> recorder;
  return recorder;
}
}  // namespace

void Beep() {
  if (BeepRecorder()) return BeepRecorder()();
  QApplication::beep();
}

void SetBeepRecorder(std::function<void()> recorder) { BeepRecorder() = std::move(recorder); }

}  // namespace platform
