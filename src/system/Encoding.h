#pragma once

// The program's one door to the system's character converter: a port to another system replaces
// EncodingIconv.cpp alone.

#include <string>
#include <string_view>

// CP932 <-> UTF-8 with the Windows mapping (0x81 0x60 is U+FF5E). Bytes that do not convert
// become U+FFFD (to UTF-8) or '?' (to CP932); neither direction fails.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);

// The text of a file read as UTF-8, in CP932 bytes. A character CP932 lacks becomes a visible
// stand-in that names it, 〓 and its code point ("〓U+1F600"), so it neither vanishes nor makes
// two different names equal; a byte that is no UTF-8 becomes 〓 alone.
std::string Utf8TextToCp932(std::string_view utf8);

// True when every byte sequence of `cp932` converts.
bool IsValidCp932(std::string_view cp932);

// Cp932ToUtf8 for many texts in a row with one converter, which costs more to open than most
// texts cost to convert.
class Cp932Decoder {
 public:
  Cp932Decoder();
  ~Cp932Decoder();
  Cp932Decoder(const Cp932Decoder&) = delete;
  Cp932Decoder& operator=(const Cp932Decoder&) = delete;

  // `cp932` as UTF-8 into `utf8` (replaced), as Cp932ToUtf8 gives it.
  void Decode(std::string_view cp932, std::string& utf8);

 private:
  void* m_cd;
};
