#include "data/ErrorText.h"

#include "data/TextRules.h"

std::string ErrorBoxText(std::string_view message_cp932) {
  std::string text(message_cp932);
  if (text.empty()) return text;
  // The last character's first byte decides; a double-byte character's lead byte is above ".".
  std::size_t last = 0;
  for (std::size_t i = 0; i < text.size();) {
    last = i;
    i += IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  }
  if (static_cast<unsigned char>(text[last]) > '.') text += '.';
  return text;
}
