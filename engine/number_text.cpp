#include "engine/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr int TEXT_BUFFER = 64;

// Out of range is either overflow or underflow. For any text that fits a line the
// mantissa lies between 1e-255 and 1e255, so only the exponent's sign can take the
// value out of range, and it tells which way.
bool exponent_is_negative(const char* text, const char* end) {
  for (const char* c = text; c < end; ++c) {
    if (*c == 'e' || *c == 'E') return c + 1 < end && c[1] == '-';
  }
  return false;
}

}  // namespace

double text_to_number(const char* text) {
  const char* end = text + std::strlen(text);
  double value = 0.0;
  auto [stop, error] = std::from_chars(text, end, value, std::chars_format::general);
  if (error == std::errc::invalid_argument) return 0.0;
  if (error == std::errc::result_out_of_range) return exponent_is_negative(text, stop) ? 0.0 : HUGE_VAL;
  return value;
}

int write_integer_text(char* buffer, std::int32_t value) {
  char* end = std::to_chars(buffer, buffer + TEXT_BUFFER - 1, value).ptr;
  *end = '\0';
  return static_cast<int>(end - buffer);
}

char* write_shortest_text(char* out, double value) {
  return std::to_chars(out, out + SHORTEST_TEXT_ROOM, value).ptr;
}

int write_fixed_text(char* buffer, double value) {
  auto [end, error] = std::to_chars(buffer, buffer + TEXT_BUFFER - 1, value, std::chars_format::fixed, 6);
  if (error != std::errc()) end = buffer;
  *end = '\0';
  return static_cast<int>(end - buffer);
}

}  // namespace engine
