/*
 * Builds the logo's 256 colours: a copy of the platform's default palette gets the named entries
 * first, then one loop fills the three 64-step ramps. Colours are mixed as doubles on the 0..63
 * scale, and six_bit clamps and rounds them only when they are stored.
 */
#include "plotter/logo/logo_palette.h"

#include <cmath>

namespace plotter::logo {

namespace {

struct Color {
  double r, g, b;  // 0..63
};

Color mix(Color a, Color b, double t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

platform::Rgb6 six_bit(Color c) {
  auto component = [](double v) {
    return static_cast<std::uint8_t>(std::lround(std::fmin(63.0, std::fmax(0.0, v))));
  };
  return platform::Rgb6{component(c.r), component(c.g), component(c.b)};
}

// Deep blue through cyan and green to yellow and orange, as heights on a map.
Color height_color(double t) {
  static const Color stops[] = {{4, 8, 36}, {6, 34, 56}, {10, 52, 40}, {50, 58, 16}, {62, 36, 8}};
  constexpr int last = sizeof stops / sizeof stops[0] - 1;
  const double at = t * last;
  // The cap keeps stops[i + 1] inside the table at the top end: t = 1 gives at = 4, i = 3 and a
  // fraction of 1, which is the last stop.
  const int i = std::min(last - 1, static_cast<int>(at));
  return mix(stops[i], stops[i + 1], at - i);
}

}  // namespace

platform::Palette logo_palette() {
  platform::Palette palette = platform::VGA_DEFAULT_PALETTE;
  palette[BACKGROUND] = {0, 0, 0};
  palette[WHITE] = {63, 63, 63};
  palette[GOLD] = {63, 52, 22};
  palette[TITLE_SHADOW] = {2, 2, 8};
  palette[TITLE_EDGE] = {14, 40, 63};
  palette[TITLE] = {58, 62, 63};
  palette[FRAME] = {20, 30, 52};
  palette[SUBTITLE] = {40, 48, 60};
  palette[AXIS] = {44, 44, 50};
  for (int i = 0; i < RAMP_STEPS; ++i) {
    // Dividing by RAMP_STEPS - 1 lets the last entry reach t = 1.
    const double t = i / double(RAMP_STEPS - 1);
    const Color c = height_color(t);
    palette[SURFACE_FIRST + i] = six_bit(c);
    palette[GRID_FIRST + i] = six_bit(mix(c, Color{0, 0, 6}, 0.55));
    palette[SKY_FIRST + i] = six_bit(mix(Color{2, 3, 14}, Color{16, 8, 26}, t));
  }
  return palette;
}

}  // namespace plotter::logo
