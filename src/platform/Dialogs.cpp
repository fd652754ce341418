#include "platform/Dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <cstdio>
#include <exception>

#include "data/ErrorText.h"
#include "data/Failure.h"
#include "platform/Cp932.h"
#include "system/FileAccess.h"

namespace platform {
namespace {

QString& Title() {
  static QString title = QStringLiteral("Tarnwick");
  return title;
}

// The monitor of the window a box belongs to: the active window of the program, else its main
// window (the one plain top-level window), else the primary monitor.
const QScreen* ScreenOfOwner() {
  const QWidget* owner = QApplication::activeWindow();
  if (!owner) {
    for (const QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->windowType() == Qt::Window) {
        owner = w;
        break;
      }
    }
  }
  if (owner) {
    if (const QScreen* screen = QGuiApplication::screenAt(owner->frameGeometry().center()))
      return screen;
  }
  return QGuiApplication::primaryScreen();
}

// A path for the user, through UTF-8 as the core spells paths.
QString PathText(const std::filesystem::path& file) {
  return file.empty() ? QString() : QString::fromStdString(os::PathToUtf8(file));
}

// The box's lines on standard error as well, for a start from a terminal or a menu's log.
void Echo(const QString& text, const QString& detail) {
  if (detail.isEmpty()) return;
  const QByteArray line =
      (QStringLiteral("tarnwick: ") + text + QStringLiteral(": ") + detail + QLatin1Char('\n'))
          .toUtf8();
  std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
  std::fflush(stderr);
}

void ShowBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
             const QString& detail) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok);
  if (!detail.isEmpty()) box.setInformativeText(detail);
  // Modal before it is shown (a box already shown would not become modal), and set before the
  // flags below, since QMessageBox resets its window flags when its modality is set.
  box.setWindowModality(Qt::ApplicationModal);
  // The map and mob windows may stay on top of all others; a modal box below them would leave
  // the program looking frozen, so the box stays on top too.
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  // Without a parent the box would sit at a third of the screen's height: centre it on the
  // monitor of the window it belongs to, where the user is looking.
  box.adjustSize();
  if (const QScreen* screen = ScreenOfOwner()) {
    const QRect area = screen->geometry();
    box.move(area.center() - QPoint(box.width() / 2, box.height() / 2));
  }
  // Shown before its loop runs so it can be raised and given the keyboard focus.
  box.show();
  box.raise();
  box.activateWindow();
  box.exec();
}

}  // namespace

void SetApplicationTitle(const QString& title) { Title() = title; }

Boxes SystemBoxes() {
  return {[](const QString& caption, const QString& text, const QString& detail) {
            ShowBox(QMessageBox::Critical, caption, text, detail);
          },
          [](const QString& caption, const QString& text, const QString& detail) {
            ShowBox(QMessageBox::NoIcon, caption, text, detail);
          }};
}

void ReportError(const Boxes& boxes, std::string_view message_cp932,
                 const std::filesystem::path& file) {
  const QString text = FromCp932(ErrorBoxText(message_cp932));
  const QString detail = PathText(file);
  Echo(text, detail);
  boxes.error(Title(), text, detail);
}

void ShowMessage(const Boxes& boxes, std::string_view text_cp932,
                 const std::filesystem::path& file) {
  const QString text = FromCp932(text_cp932);
  const QString detail = PathText(file);
  Echo(text, detail);
  boxes.message(Title(), text, detail);
}

void ShowMessage(const Boxes& boxes, const QString& text) { boxes.message(Title(), text, {}); }

void Guarded(const Boxes& boxes, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const Failure& failure) {
    ReportError(boxes, failure.what(), os::PathFromUtf8(failure.FilePath()));
  } catch (const std::exception& other) {
    // Not one of ours (out of memory, a library fault): still reported, never thrown into Qt.
    ReportError(boxes, other.what());
  }
}

}  // namespace platform
