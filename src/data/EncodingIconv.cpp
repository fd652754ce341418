// The iconv side of Encoding.h.
#include "data/Encoding.h"

#include <iconv.h>

#include <cerrno>

namespace {

// Converts `in` into `out` (replaced); an unconvertible byte is skipped and `bad` appended
// instead. The converter is left in its initial state.
void RunIconv(iconv_t cd, std::string_view in, std::string_view bad, bool* all_ok,
              std::string& out) {
  out.clear();
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    if (all_ok) *all_ok = false;
    out.assign(in);
    return;
  }
  out.reserve(in.size() * 2);
  char* src = const_cast<char*>(in.data());
  std::size_t src_left = in.size();
  char buffer[1024];
  while (src_left > 0) {
    char* dst = buffer;
    std::size_t dst_left = sizeof buffer;
    const std::size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // EILSEQ or EINVAL (cut-off sequence at the end): drop one byte and go on.
      if (all_ok) *all_ok = false;
      out.append(bad);
      ++src;
      --src_left;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
}

// One converter per call: cheap next to the texts it handles, and keeps no shared state.
class Converter {
 public:
  Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Converter() {
    if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  std::string Run(std::string_view in, std::string_view bad, bool* all_ok) {
    std::string out;
    RunIconv(m_cd, in, bad, all_ok, out);
    return out;
  }

 private:
  iconv_t m_cd;
};

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

Cp932Decoder::Cp932Decoder() : m_cd(iconv_open("UTF-8", "CP932")) {}

Cp932Decoder::~Cp932Decoder() {
  if (m_cd != reinterpret_cast<void*>(-1)) iconv_close(static_cast<iconv_t>(m_cd));
}

void Cp932Decoder::Decode(std::string_view cp932, std::string& utf8) {
  RunIconv(static_cast<iconv_t>(m_cd), cp932, kReplacement, nullptr, utf8);
}

std::string Cp932ToUtf8(std::string_view cp932) {
  return Converter("UTF-8", "CP932").Run(cp932, kReplacement, nullptr);
}

std::string Utf8ToCp932(std::string_view utf8) {
  return Converter("CP932", "UTF-8").Run(utf8, "?", nullptr);
}

bool IsValidCp932(std::string_view cp932) {
  bool ok = true;
  Converter("UTF-8", "CP932").Run(cp932, "", &ok);
  return ok;
}
