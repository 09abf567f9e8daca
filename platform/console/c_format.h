#pragma once
// printf-style formatting in the C locale: screens and files always show a decimal point,
// whatever locale the user's terminal runs in.
#include <locale.h>

#include <cstdarg>
#include <string>

namespace platform {

// The C locale, for the _l variants of the standard functions.
locale_t c_locale();

std::string c_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string c_vformat(const char* format, va_list args);

}  // namespace platform
