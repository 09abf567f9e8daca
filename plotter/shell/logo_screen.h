#pragma once
// The start-up picture: LOGO.BMP of the current folder in the 640 x 480 mode, with the
// version and the date written on it, until a key is pressed.
#include <cstdint>

namespace plotter {

constexpr const char* LOGO_FILE = "LOGO.BMP";

// 0 after the picture was shown and a key pressed; 1 when the file cannot be opened or the
// graphics mode cannot be set (then after the video-mode messages and a key).
std::int16_t show_logo();

}  // namespace plotter
