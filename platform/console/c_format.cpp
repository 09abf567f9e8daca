/*
 * Measures the formatted text, then writes it into a string of that size, both under a C locale
 * set for the calling thread alone and put back when the guard goes out of scope.
 */
#include "platform/console/c_format.h"

#include <cstdio>

namespace platform {

locale_t c_locale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

namespace {

// Switches this thread to the C locale for the lifetime of the guard.
class CLocaleGuard {
 public:
  CLocaleGuard() : previous_(uselocale(c_locale())) {}
  ~CLocaleGuard() { uselocale(previous_); }
  CLocaleGuard(const CLocaleGuard&) = delete;
  CLocaleGuard& operator=(const CLocaleGuard&) = delete;

 private:
  locale_t previous_;
};

}  // namespace

std::string c_vformat(const char* format, va_list args) {
  CLocaleGuard guard;
  va_list again;
  // The measuring pass uses up args, so the writing pass needs a copy of its own.
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  // The extra byte is for the terminating null: "%d" with 42 measures 2 and may write 3.
  if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

std::string c_format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = c_vformat(format, args);
  va_end(args);
  return text;
}

}  // namespace platform
