// The CP932 <-> UTF-8 conversions that turn data bytes into screen text and file names, on any
// bytes: they never fail, CP932 becomes valid UTF-8, and a valid CP932 text survives the way
// there and back as valid CP932.

#include "FuzzSupport.h"
#include "data/DataFiles.h"
#include "system/Encoding.h"

namespace {
// UTF-8 by its definition: no overlong forms, no surrogates, nothing above U+10FFFF.
bool ValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      n = 1;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      n = 2;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      n = 3;
      cp = b & 0x07;
    } else {
      return false;
    }
    if (i + n >= s.size()) return false;  // cut short
    for (std::size_t k = 1; k <= n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    const std::uint32_t min[] = {0, 0x80, 0x800, 0x10000};
    if (cp < min[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string utf8 = Cp932ToUtf8(bytes);
  FUZZ_CHECK(ValidUtf8(utf8));
  if (IsValidCp932(bytes)) FUZZ_CHECK(IsValidCp932(Utf8ToCp932(utf8)));
  // Any bytes typed or found as a file name convert without failing.
  (void)Utf8ToCp932(bytes);
  (void)FsName(bytes);
  return 0;
}
