#include "platform/Desktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <optional>

#include "system/FileAccess.h"
#include "data/Tables.h"
#include "geometry/Placement.h"

namespace platform {
namespace {
std::filesystem::path& FolderOverride() {
  static std::filesystem::path folder;
  return folder;
}
std::filesystem::path FromQt(const QString& path) { return os::PathFromUtf8(path.toStdString()); }
}  // namespace

namespace {
std::optional<std::filesystem::path>& Settled() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}
std::filesystem::path ProgramFolder() {
  if (!FolderOverride().empty()) return FolderOverride();
  return FromQt(QCoreApplication::applicationDirPath());
}
}  // namespace

std::filesystem::path DataFolder() {
  if (Settled()) return *Settled();
  return DataFolderOf(ProgramFolder());
}

void SettleDataFolder() { Settled() = DataFolderOf(ProgramFolder()); }

std::filesystem::path SettingsPath() {
  if (!FolderOverride().empty()) return FolderOverride() / "tarnwick.ini";
  std::filesystem::path exe = FromQt(QCoreApplication::applicationFilePath());
  return exe.replace_extension(".ini");
}

void SetDataFolderForTests(const std::filesystem::path& folder) {
  FolderOverride() = folder;
  Settled().reset();
}

namespace {
Rect ToRect(const QRect& r) {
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

namespace {
std::optional<bool>& PlacingOverride() {
  static std::optional<bool> can_place;
  return can_place;
}
}  // namespace

bool CanPlaceWindows() {
  if (PlacingOverride()) return *PlacingOverride();
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void SetWindowPlacingForTests(std::optional<bool> can_place) { PlacingOverride() = can_place; }

ScreenArea ScreenOf(const Rect& window) { return ScreenHolding(window, Screens()); }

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
