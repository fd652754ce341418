#include "platform/MapPicture.h"

#include <QImageReader>

#include "system/FileAccess.h"

namespace platform {
namespace {
QImageReader& Prepare(QImageReader& reader, const std::filesystem::path& path) {
  reader.setFileName(QString::fromStdString(os::PathToUtf8(path)));
  reader.setFormat("bmp");
  reader.setDecideFormatFromContent(false);
  return reader;
}
}  // namespace

QImage ReadMapPicture(const std::filesystem::path& path) {
  QImageReader reader;
  return Prepare(reader, path).read();
}

std::optional<std::string> MapPictureProblem(const std::filesystem::path& path) {
  QImageReader reader;
  // The size from the header, asked before the read, after which the reader has none to give.
  const QSize size = Prepare(reader, path).size();
  if (!reader.read().isNull()) return std::nullopt;
  // Qt refuses a picture whose decoded pixels would take more than its allocation limit; a
  // 32-bit pixel is the most a bitmap decodes to.
  const qint64 limit = static_cast<qint64>(QImageReader::allocationLimit()) * 1024 * 1024;
  if (size.isValid() && limit > 0 &&
      static_cast<qint64>(size.width()) * size.height() * 4 > limit) {
    return "is larger than the program will show: " + std::to_string(size.width()) + " x " +
           std::to_string(size.height()) + " pixels, more than " +
           std::to_string(QImageReader::allocationLimit()) + " MB decoded";
  }
  return "does not decode as a bitmap: " + reader.errorString().toStdString();
}

}  // namespace platform
