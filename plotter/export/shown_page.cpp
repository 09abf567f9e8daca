/*
 * Collects the draw page's size, pixel pointer and 256 palette entries; the pixels are borrowed,
 * so later drawing shows through them.
 */
#include "plotter/export/shown_page.h"

#include "gfx/gfx.h"

namespace plotter {

ShownPage read_shown_page() {
  ShownPage page{gfx_screen_width(), gfx_screen_height(), gfx_draw_page_pixels(), {}};
  for (int index = 0; index < 256; ++index) {
    platform::Rgb6& c = page.palette[static_cast<std::size_t>(index)];
    gfx_get_palette_entry(static_cast<std::int16_t>(index), c.r, c.g, c.b);
  }
  return page;
}

}  // namespace plotter
