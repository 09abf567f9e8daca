#pragma once
// The logo picture: a rippled surface in perspective under the program's name, drawn with
// the kit and its stroke font at the place the start-up screen shows it.
#include <cstdint>
#include <vector>

#include "platform/raster/kit.h"

namespace plotter::logo {

// Draws the picture on the draw page of a kit in the 640 x 480 mode, in the logo palette.
void draw_logo(platform::Kit& kit);

// The picture's rows, top first: 556 x 363 palette indexes cut from the draw page.
std::vector<std::uint8_t> cut_picture(const platform::Kit& kit);

}  // namespace plotter::logo
