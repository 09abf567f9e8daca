/*
 * Formats text and reads numbers by the rules of the C locale, so the decimal sign is a point
 * whatever locale the program runs in. A scope object switches the calling thread's locale around
 * the library calls and restores it on every return. Whole numbers are parsed by hand instead.
 */
#include "workbench/c_locale.h"

#include <locale.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/console/console.h"

namespace workbench {
namespace {

locale_t c_locale() {
  // Created on first use and shared by all scopes after that; it is never freed.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

// Switches this thread to the C locale while it lives.
class CLocaleScope {
 public:
  CLocaleScope() : previous_(uselocale(c_locale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void print_c(const char* format, ...) {
  std::vector<char> text;
  {
    CLocaleScope scope;
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // The length leaves out the terminator, hence the + 1. A failed or empty format leaves a
    // single zero, which prints as an empty string.
    text.assign(length > 0 ? static_cast<std::size_t>(length) + 1 : 1, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
  }
  platform::console_print(text.data());
}

bool scan_real(const char* text, double& value) {
  CLocaleScope scope;
  char* end = nullptr;
  const double read = std::strtod(text, &end);
  // Without a number value stays untouched; text after a number is ignored.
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
    // Checking after each digit keeps the 64-bit sum from overflowing, however long the input. The
    // limit is stored for negative input too.
    if (magnitude > LARGEST) {
      value = static_cast<std::uint32_t>(LARGEST);
      return true;
    }
  }
  // A minus sign wraps modulo 2^32, so "-1" gives 4294967295.
  value = static_cast<std::uint32_t>(negative ? (0 - magnitude) & LARGEST : magnitude);
  return true;
}

}  // namespace workbench
