/*
 * Converts text between CP932 bytes and QString, going through UTF-8 in both directions.
 */
#include "platform/Cp932.h"

#include "system/Encoding.h"

namespace platform {

QString FromCp932(std::string_view bytes) {
  const std::string utf8 = Cp932ToUtf8(bytes);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QStringList FromCp932All(const std::vector<std::string>& texts) {
  QStringList shown;
  shown.reserve(static_cast<qsizetype>(texts.size()));
  // The converter and the UTF-8 buffer are kept across the loop, so a long list does not set up a
  // new converter for every text.
  Cp932Decoder decoder;
  std::string utf8;
  for (const std::string& text : texts) {
    decoder.Decode(text, utf8);
    shown.push_back(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  }
  return shown;
}

std::string ToCp932(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return Utf8ToCp932(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace platform
