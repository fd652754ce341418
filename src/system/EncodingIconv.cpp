// The iconv side of Encoding.h.
#include <iconv.h>

#include <cerrno>

#include "system/Encoding.h"
#include "system/MissingCharacter.h"

namespace {

// Converts `in` into `out` (replaced). Where a sequence does not convert (EILSEQ, or EINVAL for
// one cut off at the end), `stand_in(rest, out)` appends what stands for it and returns how many
// bytes of `rest` it stood for (at least one); the conversion goes on after them. The converter
// is left in its initial state. False when anything did not convert.
template <class StandIn>
bool Convert(iconv_t cd, std::string_view in, StandIn stand_in, std::string& out) {
  out.clear();
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    out.assign(in);
    return false;
  }
  out.reserve(in.size() * 2);
  bool all_ok = true;
  char* src = const_cast<char*>(in.data());
  std::size_t src_left = in.size();
  char buffer[1024];
  while (src_left > 0) {
    char* dst = buffer;
    std::size_t dst_left = sizeof buffer;
    const std::size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
      all_ok = false;
      const std::size_t skip = stand_in(std::string_view(src, src_left), out);
      src += skip;
      src_left -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return all_ok;
}

// Converts as Convert does, one byte skipped and `bad` appended for each that does not convert.
void RunIconv(iconv_t cd, std::string_view in, std::string_view bad, bool* all_ok,
              std::string& out) {
  const bool ok = Convert(
      cd, in,
      [bad](std::string_view, std::string& to) {
        to.append(bad);
        return std::size_t{1};
      },
      out);
  if (all_ok) *all_ok = ok;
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
  template <class StandIn>
  void Convert(std::string_view in, StandIn stand_in, std::string& out) {
    ::Convert(m_cd, in, stand_in, out);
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

std::string Utf8TextToCp932(std::string_view utf8) {
  std::string out;
  Converter converter("CP932", "UTF-8");
  converter.Convert(utf8, AppendMissingCharacter, out);
  return out;
}

bool IsValidCp932(std::string_view cp932) {
  bool ok = true;
  Converter("UTF-8", "CP932").Run(cp932, "", &ok);
  return ok;
}
