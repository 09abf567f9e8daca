#pragma once
// The start-up picture: LOGO.BMP of the current folder in the 640 x 480 mode, with the
// version and the date written on it, until a key is pressed.
#include <cstdint>

namespace plotter {

constexpr const char* LOGO_FILE = "LOGO.BMP";

// The picture's layout in the file, and where it goes on the screen.
constexpr int LOGO_HEADER_BYTES = 54;
constexpr int LOGO_PALETTE_BYTES = 256 * 4;
constexpr int LOGO_WIDTH = 556;
constexpr int LOGO_HEIGHT = 363;
constexpr int LOGO_LEFT = 43;
constexpr int LOGO_TOP = 59;

// 0 after the picture was shown and a key pressed; 1 when the file cannot be opened or the
// graphics mode cannot be set (then after the video-mode messages and a key).
std::int16_t show_logo();

}  // namespace plotter
