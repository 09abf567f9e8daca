#pragma once
// LOGO.BMP as the start-up screen reads it and make_logo writes it: an 8-bit BMP of fixed
// size, and where the picture goes on the 640 x 480 screen.

namespace plotter {

constexpr int LOGO_HEADER_BYTES = 54;
constexpr int LOGO_PALETTE_BYTES = 256 * 4;
constexpr int LOGO_WIDTH = 556;
constexpr int LOGO_HEIGHT = 363;
constexpr int LOGO_LEFT = 43;
constexpr int LOGO_TOP = 59;

}  // namespace plotter
