#pragma once
// The canonical form of a line of text, as the parser takes it: what the line editor gives
// back, and what every script line (the command line, standard input, a library caller) is
// read as.
#include <cstddef>

namespace engine {

// Copies text into buffer (room for longest characters and the terminator) as the editor
// would have it had the text been typed: characters outside the keyboard's (codes 32 to 127)
// ignored, at most longest characters taken (blanks count, as they are typed), then lower
// case with every blank (code 32) removed. False when text held more than the line takes.
bool canonical_line(const char* text, std::size_t longest, char* buffer);

// Lower case, every blank removed, in place.
void canonicalise_line(char* line);

}  // namespace engine
