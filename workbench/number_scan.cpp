/*
 * Converts the text at the start of an answer to a number and ignores whatever follows it. On
 * failure the caller's value is left unwritten.
 */
#include "workbench/number_scan.h"

#include <locale.h>

#include <cctype>
#include <cstdlib>

#include "platform/console/c_format.h"

namespace workbench {
namespace {

bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool scan_real(const char* text, double& value) {
  char* end = nullptr;
  const double read = strtod_l(text, &end, platform::c_locale());
  if (end == text) return false;
  value = read;
  return true;
}

bool scan_count(const char* text, std::uint32_t& value) {
  while (is_blank(*text)) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  if (!is_digit(*text)) return false;
  constexpr std::uint64_t LARGEST = 0xFFFFFFFFu;
  std::uint64_t magnitude = 0;
  for (; is_digit(*text); ++text) {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(*text - '0');
    // Testing after each digit keeps the 64-bit magnitude from overflowing however long the text
    // is. The sign plays no part in saturation.
    if (magnitude > LARGEST) {
      value = static_cast<std::uint32_t>(LARGEST);
      return true;
    }
  }
  // Subtracting in 64 bits and masking wraps as 32 bits would: -5 gives 4294967291.
  value = static_cast<std::uint32_t>(negative ? (0 - magnitude) & LARGEST : magnitude);
  return true;
}

}  // namespace workbench
