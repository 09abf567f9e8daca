#pragma once
// Code page 437 as Unicode: one 256-entry table, and the way back for typed characters.
#include <cstdint>
#include <string>

namespace platform {

// The Unicode character shown for a CP437 code (box lines, the degree sign, and the
// glyphs of the control codes as the PC drew them).
char32_t cp437_to_unicode(std::uint8_t code);

// The CP437 code showing a Unicode character; false when code page 437 has none.
bool unicode_to_cp437(char32_t character, std::uint8_t& code);

void append_utf8(std::string& out, char32_t character);
// The UTF-8 text of a CP437 string.
std::string cp437_to_utf8(const std::string& text);

// Length of the UTF-8 sequence that starts with this byte; 0 for a byte that cannot start one.
int utf8_sequence_length(std::uint8_t first);
// Decodes one complete sequence of utf8_sequence_length bytes; false when it is malformed.
bool utf8_decode(const std::uint8_t* bytes, int length, char32_t& character);

}  // namespace platform
