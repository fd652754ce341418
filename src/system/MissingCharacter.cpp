/*
 * Puts the mark down first and decodes afterwards, so each early `return 1` leaves the mark alone
 * and moves the caller on by one byte.
 */
#include "system/MissingCharacter.h"

#include <cstdio>

std::size_t AppendMissingCharacter(std::string_view rest, std::string& out) {
  constexpr std::string_view kGeta = "\x81\xAC";  // 〓, the usual mark for a missing character
  if (rest.empty()) return 0;
  out.append(kGeta);
  const auto byte = [&rest](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
  const unsigned char lead = byte(0);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length == 1 || length > rest.size()) return 1;
  // The lead byte's payload bits, then six from each following byte: F0 9F 98 80 gives 0, 1F, 7D8,
  // 1F600.
  unsigned long code = length == 4 ? lead & 0x07 : length == 3 ? lead & 0x0F : lead & 0x1F;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 1;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  char name[16];
  std::snprintf(name, sizeof name, "U+%04lX", code);
  out.append(name);
  return length;
}
