#pragma once
// Filled triangles in the current colour, clipped to the screen.
#include "platform/raster/kit.h"

namespace platform {

void kit_fill_triangle(Kit& kit, int x1, int y1, int x2, int y2, int x3, int y3);
// The same triangle in a colour of its own, clipped to a band: the band's pixels of
// kit_fill_triangle's.
void band_fill_triangle(const PageBand& band, std::uint8_t color, int x1, int y1, int x2, int y2, int x3,
                        int y3);

}  // namespace platform
