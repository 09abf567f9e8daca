#pragma once
// Pixels, lines, rectangles and shaded lines on the draw page, all clipped to the screen.
#include <cstdint>

#include "platform/raster/kit.h"

namespace platform {

// A line in the current colour from the current position to (x, y), which becomes the
// current position.
void kit_line_to(Kit& kit, int x, int y);
void kit_write_pixel(Kit& kit, int x, int y);
std::uint8_t kit_read_pixel(const Kit& kit, int x, int y);
void kit_fill_rect_to(Kit& kit, int x, int y);
void kit_shaded_hline(Kit& kit, int x1, int c1, int x2, int c2, int y);

// Lines and pixels in a given colour, leaving the current colour alone.
void kit_plot(Kit& kit, int x, int y, std::uint8_t color);
void kit_line(Kit& kit, int x0, int y0, int x1, int y1, std::uint8_t color);
// The same line clipped to a band: the band's pixels of kit_line's.
void band_line(const PageBand& band, int x0, int y0, int x1, int y1, std::uint8_t color);

}  // namespace platform
