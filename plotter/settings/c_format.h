#pragma once
// printf-style formatting in the C locale: the files and screens of the plotter always use a
// decimal point, whatever locale the user's terminal runs in.
#include <locale.h>

#include <string>

namespace plotter {

// The C locale, for the _l variants of the standard functions.
locale_t c_locale();

std::string c_format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace plotter
