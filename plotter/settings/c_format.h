#pragma once
// printf-style formatting in the C locale: the files and screens of the plotter always use a
// decimal point, whatever locale the user's terminal runs in.
#include <string>

namespace plotter {

std::string c_format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace plotter
