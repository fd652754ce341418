#include "platform/MapPicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include "mapwindow/BitmapHeader.h"
#include "system/FileAccess.h"

namespace platform {
namespace {

// The file's bytes whole; empty when it cannot be read, which no decoder takes for a picture.
QByteArray ReadBytes(const std::filesystem::path& path) {
  QFile file(QString::fromStdString(os::PathToUtf8(path)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<std::string> Shortfall(const QByteArray& bytes) {
  return BitmapShortfall(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// A reader of `buffer` as a bitmap, whatever its content says.
void Prepare(QImageReader& reader, QBuffer& buffer) {
  reader.setDevice(&buffer);
  reader.setFormat("bmp");
  reader.setDecideFormatFromContent(false);
}

}  // namespace

QImage ReadMapPicture(const std::filesystem::path& path) {
  QByteArray bytes = ReadBytes(path);
  if (Shortfall(bytes)) return {};
  QBuffer buffer(&bytes);
  QImageReader reader;
  Prepare(reader, buffer);
  return reader.read();
}

std::optional<std::string> MapPictureProblem(const std::filesystem::path& path) {
  QByteArray bytes = ReadBytes(path);
  if (std::optional<std::string> shortfall = Shortfall(bytes)) return shortfall;
  QBuffer buffer(&bytes);
  QImageReader reader;
  Prepare(reader, buffer);
  // The size from the header, asked before the read, after which the reader has none to give.
  const QSize size = reader.size();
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
