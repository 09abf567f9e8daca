#pragma once
// The graphics kit: a software framebuffer of two 8-bit pages per mode, a palette of
// 6-bit components, a current colour and position, and a stroke font. Pure computation;
// where the pages are shown is the business of the displays (display.h). The drawing is in
// kit_draw.h, kit_triangle.h and kit_text.h; the text kept beside each page in text_runs.h.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/raster/text_runs.h"
#include "platform/raster/vga_palette.h"

namespace platform {

constexpr std::int16_t KIT_MODE_TEXT = 3;

struct Kit {
  std::int16_t mode = KIT_MODE_TEXT;
  int width = 0;  // 0 x 0 in the text mode: every drawing is clipped away
  int height = 0;
  std::array<std::vector<std::uint8_t>, 2> pages;
  std::array<std::vector<TextRun>, 2> text_runs;  // per page, in the order drawn
  Palette palette = VGA_DEFAULT_PALETTE;
  std::uint8_t color = 15;
  int x = 0, y = 0;  // current position
  int draw_page = 0;
  int shown_page = 0;
  float scale_x = 1.0f, scale_y = 1.0f;
  int cell_width = 8, cell_height = 16;
};

// Pixel size of a mode number, false for a number the kit does not know.
bool kit_mode_size(std::int16_t mode, int& width, int& height);
// Sets a known mode: both pages cleared to 0 (page 1 made when first drawn or shown), page 0
// drawn and shown, the default palette, colour 15, position (0, 0), text scale 1. False (kit
// unchanged) when unknown.
bool kit_set_mode(Kit& kit, std::int16_t mode);

// Inline: the painter sets a colour and a position for every edge of every tile.
inline void kit_set_color(Kit& kit, std::uint8_t color) { kit.color = color; }
inline void kit_move_to(Kit& kit, int x, int y) {
  kit.x = x;
  kit.y = y;
}
// Components are kept to their low 6 bits.
void kit_set_palette_entry(Kit& kit, std::uint8_t index, std::uint8_t r, std::uint8_t g,
                           std::uint8_t b);
void kit_set_draw_page(Kit& kit, int page);
void kit_show_page(Kit& kit, int page);

// Rows top to bottom of the draw page, the only ones a drawing through it touches: the whole
// page, or one of the bands that threads paint side by side. A drawing clipped to a band
// lights exactly the pixels of that band the same drawing on the whole page lights.
struct PageBand {
  std::uint8_t* pixels;  // row 0 of the page
  int width;
  int top, bottom;
};

// The draw page's rows top to bottom, kept to the page; kit_band(kit, 0, kit.height - 1) is
// the whole page.
PageBand kit_band(Kit& kit, int top, int bottom);

// A page's pixels, row after row of width indexes.
const std::vector<std::uint8_t>& kit_shown_pixels(const Kit& kit);
const std::vector<std::uint8_t>& kit_draw_pixels(const Kit& kit);

}  // namespace platform
