/*
 * Turns raw text into the parser's canonical line: script_line refuses foreign bytes first, then
 * canonical_line copies within the limit and canonicalise_line strips blanks and lowers case.
 */
#include "engine/script_line.h"

#include <algorithm>

namespace engine {
namespace {

bool is_typed_character(unsigned char c) { return c >= 32 && c <= 127; }

}  // namespace

bool canonical_line(std::string_view text, std::size_t longest, char* buffer) {
  std::size_t taken = 0;
  auto c = text.begin();
  for (; c != text.end(); ++c) {
    if (!is_typed_character(static_cast<unsigned char>(*c))) continue;
    // Stops only at a typed character that finds no room; with longest 3, "a b c" leaves "ab" and
    // returns false.
    if (taken == longest) break;
    buffer[taken++] = *c;
  }
  buffer[taken] = '\0';
  canonicalise_line(buffer);
  return c == text.end();
}

void canonicalise_line(char* line) {
  char* kept = line;
  for (const char* c = line; *c; ++c) {
    if (*c == ' ') continue;
    *kept++ = (*c >= 'A' && *c <= 'Z') ? static_cast<char>(*c - 'A' + 'a') : *c;
  }
  *kept = '\0';
}

bool is_foreign_byte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // A tab passes here, but canonical_line then skips it.
  return (byte < 32 && c != '\t') || byte > 127;
}

LineText script_line(std::string_view text, std::size_t longest, char* buffer) {
  buffer[0] = '\0';
  if (std::any_of(text.begin(), text.end(), is_foreign_byte)) return LineText::ForeignByte;
  return canonical_line(text, longest, buffer) ? LineText::Canonical : LineText::TooLong;
}

}  // namespace engine
