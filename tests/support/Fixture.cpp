/*
 * Gives GUI tests a plain green picture on disk and a timed run of the Qt event loop.
 */
#include "support/Fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QString>

void WriteBitmap(const TempDir& dir, const std::string& relative, int w, int h) {
  QImage image(w, h, QImage::Format_RGB888);
  image.fill(QColor(40, 120, 60));
  const std::filesystem::path path = dir.Path() / relative;
  // QImage::save does not create missing folders.
  std::filesystem::create_directories(path.parent_path());
  image.save(QString::fromStdString(path.string()), "BMP");
}

void Settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  // processEvents returns early once nothing is pending, so it is repeated until the time is up.
  while (timer.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
