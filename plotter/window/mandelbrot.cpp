/*
 * Colours each pixel by how many steps of z = z * z + c it takes to reach |z| = 2, with c running
 * from -2 towards 1 across the page and from -1.5 towards 1.5 down it.
 */
#include "plotter/window/mandelbrot.h"

#include <cstdint>

#include "gfx/gfx.h"
#include "plotter/scene/view_geometry.h"
#include "plotter/scene/picture_overlays.h"

namespace plotter {

namespace {

// Iterations until |z| had reached 2 before a step, at most 16.
int escape_count(double cr, double ci) {
  double zr = 0, zi = 0;
  int n = 0;
  double m;
  do {
    m = zr * zr + zi * zi;
    double next = zr * zr - zi * zi + cr;
    zi = 2 * zr * zi + ci;
    zr = next;
    ++n;
  } while (m < 4 && n != 16);
  return n;
}

}  // namespace

void draw_mandelbrot(const PlotSettings& settings, const ViewGeometry& view) {
  clear_page(settings, view);
  int width = view.screenWidth, height = view.screenHeight;
  for (int y = 0; y < height; ++y) {
    double ci = -1.5 + y * 3.0 / height;
    for (int x = 0; x < width; ++x) {
      // A count that runs to the limit becomes 16 % 16 = 0, so those points get colour 0; c = -2
      // stops at 2.
      gfx_set_color(static_cast<std::int16_t>(escape_count(-2 + x * 3.0 / width, ci) % 16));
      gfx_write_pixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    }
  }
}

}  // namespace plotter
