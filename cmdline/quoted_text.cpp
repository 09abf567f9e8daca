/*
 * Escapes byte by byte, so the limit counts input bytes, not output characters.
 */
#include "cmdline/quoted_text.h"

namespace cmdline {

std::string quoted_text(std::string_view text) {
  constexpr char HEX[] = "0123456789abcdef";
  std::string quote = "'";
  for (const char c : text.substr(0, LONGEST_QUOTE)) {
    // Unsigned keeps the HEX indices within 0 to 15: 0xe9 gives 14 and 9.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      quote += c;
    } else {
      quote += "\\x";
      quote += HEX[byte >> 4];
      quote += HEX[byte & 0xf];
    }
  }
  if (text.size() > LONGEST_QUOTE) quote += "...";
  return quote + "'";
}

}  // namespace cmdline
