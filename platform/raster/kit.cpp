// Modes, pages and the palette.
#include "platform/raster/kit.h"

#include <algorithm>

namespace platform {

namespace {

struct ModeSize {
  std::int16_t mode;
  int width, height;
};

constexpr ModeSize MODES[] = {
    {KIT_MODE_TEXT, 0, 0},
    {0x101, 640, 480},
    {0x103, 800, 600},
    {0x105, 1024, 768},
    {0x107, 1280, 1024},
};

// A page is made, cleared to 0, when it is first drawn or shown: a picture drawn and shown
// on one page never pays for the other's memory.
void open_page(Kit& kit, int page) {
  std::vector<std::uint8_t>& pixels = kit.pages[static_cast<std::size_t>(page)];
  const std::size_t size = static_cast<std::size_t>(kit.width) * kit.height;
  // A page that already has the right size keeps its picture, so switching back to it loses
  // nothing. In text mode the size is 0 and the page stays empty.
  if (pixels.size() != size) pixels.assign(size, 0);
}

}  // namespace

bool kit_mode_size(std::int16_t mode, int& width, int& height) {
  for (const ModeSize& m : MODES) {
    if (m.mode == mode) {
      width = m.width;
      height = m.height;
      return true;
    }
  }
  return false;
}

bool kit_set_mode(Kit& kit, std::int16_t mode) {
  int width = 0, height = 0;
  // Checked before the reset, so an unknown mode leaves the kit as it was.
  if (!kit_mode_size(mode, width, height)) return false;
  // Drops both pages, the palette, the colour and the position of the old mode. The new size must
  // be set before open_page, which computes the page's length from it.
  kit = Kit{};
  kit.mode = mode;
  kit.width = width;
  kit.height = height;
  open_page(kit, 0);
  return true;
}

void kit_set_palette_entry(Kit& kit, std::uint8_t index, std::uint8_t r, std::uint8_t g,
                           std::uint8_t b) {
  // Only the low six bits are kept: 63 stays 63, but 64 becomes 0.
  kit.palette[index] = {static_cast<std::uint8_t>(r & 63), static_cast<std::uint8_t>(g & 63),
                        static_cast<std::uint8_t>(b & 63)};
}

void kit_set_draw_page(Kit& kit, int page) {
  // Any number maps to one of two pages: 2 selects page 0 and 3 page 1.
  kit.draw_page = page & 1;
  open_page(kit, kit.draw_page);
}

void kit_show_page(Kit& kit, int page) {
  kit.shown_page = page & 1;
  open_page(kit, kit.shown_page);
}

// Rows are clipped to the screen, bottom included: -5 to 2000 becomes 0 to 479 in a 480-row mode.
// The pointer is to the page's first row, not to top.
PageBand kit_band(Kit& kit, int top, int bottom) {
  return {kit.pages[kit.draw_page].data(), kit.width, std::max(top, 0), std::min(bottom, kit.height - 1)};
}

const std::vector<std::uint8_t>& kit_shown_pixels(const Kit& kit) {
  return kit.pages[kit.shown_page];
}

const std::vector<std::uint8_t>& kit_draw_pixels(const Kit& kit) {
  return kit.pages[kit.draw_page];
}

}  // namespace platform
