#pragma once
// The page on screen as the program sees it through the graphics calls, for the files made
// of it: its rows in the kit's own memory, top row first, and the palette in use. Seen by
// the export's own sources only, which link the kit.
#include <cstdint>

#include "platform/raster/vga_palette.h"

namespace plotter {

struct ShownPage {
  int width = 0;
  int height = 0;
  const std::uint8_t* pixels = nullptr;  // the draw page, which must be the page on screen
  platform::Palette palette{};
};

ShownPage read_shown_page();

}  // namespace plotter
