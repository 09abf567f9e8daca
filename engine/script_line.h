#pragma once
// The canonical form of a line of text, as the parser takes it: what the line editor gives
// back, and what every script line (the command line, standard input, a library caller) is
// read as.
#include <cstddef>
#include <string_view>

namespace engine {

// Copies text into buffer (room for longest characters and the terminator) as the editor
// would have it had the text been typed: characters outside the keyboard's (codes 32 to 127)
// ignored, at most longest characters taken (blanks count, as they are typed), then lower
// case with every blank (code 32) removed. False when text held more than the line takes.
bool canonical_line(std::string_view text, std::size_t longest, char* buffer);

// Lower case, every blank removed, in place.
void canonicalise_line(char* line);

// A byte that no key types: a control byte other than the tab, or one above 127.
bool is_foreign_byte(char c);

enum class LineText { Canonical, TooLong, ForeignByte };

// What a script line holding a foreign byte is told, after the line itself.
constexpr const char* FOREIGN_BYTE_TEXT = "holds a byte that no expression holds (a control byte or one above 127)";

// A script line into buffer as canonical_line puts it, except that a line holding a foreign
// byte is refused (ForeignByte, buffer empty): read without it, or cut at a NUL, it would be
// another expression than the one written.
LineText script_line(std::string_view text, std::size_t longest, char* buffer);

}  // namespace engine
