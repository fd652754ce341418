/*
 * Answers what the windows ask of the system: data and settings paths, monitor areas, whether
 * windows can be placed, and the beep. SystemServices stores the folder, the path and the placing
 * answer as they stand when it is called, while ScreenOf queries the monitors afresh each time.
 */
#include "platform/Desktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "data/Tables.h"
#include "geometry/Placement.h"
#include "system/FileAccess.h"

namespace platform {
namespace {
std::filesystem::path FromQt(const QString& path) { return os::PathFromUtf8(path.toStdString()); }
}  // namespace

std::filesystem::path DataFolder() {
  return DataFolderOf(FromQt(QCoreApplication::applicationDirPath()));
}

std::filesystem::path SettingsPath() {
  std::filesystem::path exe = FromQt(QCoreApplication::applicationFilePath());
  // The file name tarnwick becomes tarnwick.ini, while a name such as app-1.2 becomes app-1.ini.
  return exe.replace_extension(".ini");
}

namespace {
Rect ToRect(const QRect& r) {
  // QRect::right() is left + width - 1, so the edges come from the size: left 0 and width 1920
  // give right 1920, not 1919.
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
ScreenArea AreaOf(const QScreen* screen) {
  const QRect whole = screen->geometry();
  QRect area = screen->availableGeometry();
  if (area.isEmpty()) area = whole;
  return {ToRect(whole), ToRect(area)};
}
}  // namespace

std::vector<ScreenArea> Screens() {
  std::vector<ScreenArea> screens;
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary) screens.push_back(AreaOf(primary));
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen != primary) screens.push_back(AreaOf(screen));
  }
  if (screens.empty()) screens.push_back({});
  return screens;
}

bool CanPlaceWindows() {
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

ScreenArea ScreenOf(const Rect& window) { return ScreenHolding(window, Screens()); }

void Beep() { QApplication::beep(); }

Services SystemServices() {
  return {DataFolder(), SettingsPath(), CanPlaceWindows(), Beep, SystemBoxes(), &SystemFiles()};
}

}  // namespace platform
