#include "support/Fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QString>

std::string MobLine(std::string_view name, std::string_view race, std::string_view size,
                    std::string_view element, std::string_view tail) {
  std::string line(name);
  for (const std::string_view part : {race, size, element, tail})
    line.append("\t").append(part);
  return line;
}

void WriteBitmap(const TempDir& dir, const std::string& relative, int w, int h) {
  QImage image(w, h, QImage::Format_RGB888);
  image.fill(QColor(40, 120, 60));
  const std::filesystem::path path = dir.Path() / relative;
  std::filesystem::create_directories(path.parent_path());
  image.save(QString::fromStdString(path.string()), "BMP");
}

std::string CrLf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const std::string_view line : lines)
    text.append(line).append("\r\n");
  return text;
}

void Settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
