#include "engine/smart_decimal.h"

#include <cstring>

#include "engine/number_text.h"

namespace engine {
namespace {

// The literal has no sign, so v is at least 0; the parser only hands over literals
// whose integer part fits, and the clamp keeps any other caller out of undefined casts.
std::int32_t integer_part(double v) {
  if (!(v < 2147483647.0)) return 2147483647;
  return static_cast<std::int32_t>(v);
}

// Trailing zeros go; the "." stops the scan because it is no "0".
void drop_trailing_zeros(char* text) {
  std::size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == '0') text[--length] = '\0';
}

std::int32_t digits_value(const char* text, int extra_zeros) {
  std::int32_t value = 0;
  for (const char* c = text; *c; ++c) {
    if (*c >= '0' && *c <= '9') value = value * 10 + (*c - '0');
  }
  while (extra_zeros-- > 0) value *= 10;
  return value;
}

}  // namespace

// The fraction digits F over 10^d in lowest terms, reached as a recurring decimal
// with period 0: 9F / (9 * 10^d).
void decimal_to_fraction(char* literal, char* integer_text, char* numerator_text, char* denominator_text) {
  double v = text_to_number(literal);
  std::int32_t whole = integer_part(v);
  write_integer_text(integer_text, whole);
  v -= whole;

  write_fixed_text(literal, v);
  drop_trailing_zeros(literal);
  int decimals = static_cast<int>(std::strlen(std::strchr(literal, '.') + 1));

  std::int32_t with_period = digits_value(literal, 1);
  std::int32_t without_period = digits_value(literal, 0);
  std::int32_t numerator = with_period - without_period;
  std::int32_t denominator = 9;
  for (int i = 0; i < decimals; ++i) denominator *= 10;

  reduce_fraction(numerator, denominator);
  write_integer_text(numerator_text, numerator);
  write_integer_text(denominator_text, denominator);
}

std::int32_t gcd(std::int32_t a, std::int32_t b) {
  if (a == 0) return b;
  if (b == 0) return a;
  for (;;) {
    std::int32_t remainder = a % b;
    if (remainder == 0) return b;
    a = b;
    b = remainder;
  }
}

// 0/0 has no common divisor to take out; dividing by it would trap.
void reduce_fraction(std::int32_t& numerator, std::int32_t& denominator) {
  std::int32_t divisor = gcd(denominator, numerator);
  if (divisor == 1 || divisor == 0) return;
  numerator /= divisor;
  denominator /= divisor;
}

}  // namespace engine
