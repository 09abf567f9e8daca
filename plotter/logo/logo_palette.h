#pragma once
// The logo's 256 colours. The start-up screen writes its texts in colours 15 and 16 of the
// picture's own palette, so those two are chosen to read well on it.
#include <cstdint>

#include "platform/raster/kit.h"

namespace plotter::logo {

constexpr std::uint8_t BACKGROUND = 0;  // around the picture on the screen
constexpr std::uint8_t WHITE = 15;      // "Press any key to continue."
constexpr std::uint8_t GOLD = 16;       // the version and the date
constexpr std::uint8_t TITLE_SHADOW = 17;
constexpr std::uint8_t TITLE_EDGE = 18;
constexpr std::uint8_t TITLE = 19;
constexpr std::uint8_t FRAME = 20;
constexpr std::uint8_t SUBTITLE = 21;
constexpr std::uint8_t AXIS = 22;

// 64 heights of the surface, low to high, and the same darker for its grid lines.
constexpr std::uint8_t SURFACE_FIRST = 32;
constexpr std::uint8_t GRID_FIRST = 96;
constexpr int RAMP_STEPS = 64;
// 64 rows of the sky, top to bottom.
constexpr std::uint8_t SKY_FIRST = 160;

platform::Palette logo_palette();

}  // namespace plotter::logo
