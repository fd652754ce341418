#include "data/Encoding.h"

#include <iconv.h>

#include <cerrno>

namespace {

// One converter per call: cheap next to the texts it handles, and keeps no shared state.
class Converter {
 public:
  Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Converter() {
    if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`; an unconvertible byte is skipped and `bad` appended instead.
  std::string Run(std::string_view in, std::string_view bad, bool* all_ok) {
    std::string out;
    if (m_cd == reinterpret_cast<iconv_t>(-1)) {
      if (all_ok) *all_ok = false;
      return std::string(in);
    }
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    char buffer[1024];
    while (src_left > 0) {
      char* dst = buffer;
      std::size_t dst_left = sizeof buffer;
      const std::size_t rc = iconv(m_cd, &src, &src_left, &dst, &dst_left);
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
        // EILSEQ or EINVAL (cut-off sequence at the end): drop one byte and go on.
        if (all_ok) *all_ok = false;
        out.append(bad);
        ++src;
        --src_left;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
      }
    }
    return out;
  }

 private:
  iconv_t m_cd;
};

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
  return Converter("UTF-8", "CP932").Run(cp932, "\xEF\xBF\xBD", nullptr);
}

std::string Utf8ToCp932(std::string_view utf8) {
  return Converter("CP932", "UTF-8").Run(utf8, "?", nullptr);
}

bool IsValidCp932(std::string_view cp932) {
  bool ok = true;
  Converter("UTF-8", "CP932").Run(cp932, "", &ok);
  return ok;
}
