#include "engine/script_line.h"

namespace engine {
namespace {

bool is_typed_character(unsigned char c) { return c >= 32 && c <= 127; }

}  // namespace

bool canonical_line(const char* text, std::size_t longest, char* buffer) {
  std::size_t taken = 0;
  const char* c = text;
  for (; *c != '\0'; ++c) {
    if (!is_typed_character(static_cast<unsigned char>(*c))) continue;
    if (taken == longest) break;
    buffer[taken++] = *c;
  }
  buffer[taken] = '\0';
  canonicalise_line(buffer);
  return *c == '\0';
}

void canonicalise_line(char* line) {
  char* kept = line;
  for (const char* c = line; *c; ++c) {
    if (*c == ' ') continue;
    *kept++ = (*c >= 'A' && *c <= 'Z') ? static_cast<char>(*c - 'A' + 'a') : *c;
  }
  *kept = '\0';
}

}  // namespace engine
