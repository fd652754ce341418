#include "platform/MapPicture.h"

#include <QFile>
#include <QImageReader>

#include "data/BitmapHeader.h"
#include "system/FileAccess.h"

namespace platform {
namespace {

// Why the bitmap in `file` cannot be drawn as its header says, as BitmapShortfall tells from
// its first bytes and its size; nothing when it can, or when it cannot be read (the reader then
// fails on it).
std::optional<std::string> Shortfall(QFile& file) {
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray head = file.read(static_cast<qint64>(kBitmapHeadSize));
  const qint64 size = file.size();
  file.close();
  return BitmapShortfall(std::string_view(head.constData(), static_cast<std::size_t>(head.size())),
                         static_cast<std::uint64_t>(size > 0 ? size : 0));
}

// A reader of the file as a bitmap, whatever its content says.
void Prepare(QImageReader& reader, const QString& name) {
  reader.setFileName(name);
  reader.setFormat("bmp");
  reader.setDecideFormatFromContent(false);
}

}  // namespace

QImage ReadMapPicture(const std::filesystem::path& path) {
  const QString name = QString::fromStdString(os::PathToUtf8(path));
  QFile file(name);
  if (Shortfall(file)) return {};
  QImageReader reader;
  Prepare(reader, name);
  return reader.read();
}

std::optional<std::string> MapPictureProblem(const std::filesystem::path& path) {
  const QString name = QString::fromStdString(os::PathToUtf8(path));
  QFile file(name);
  if (std::optional<std::string> shortfall = Shortfall(file)) return shortfall;
  QImageReader reader;
  Prepare(reader, name);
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
