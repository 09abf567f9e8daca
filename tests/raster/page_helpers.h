#pragma once
// Small helpers for looking at kit pages in tests.
#include <set>
#include <utility>

#include "platform/raster/kit.h"
#include "platform/raster/kit_draw.h"

namespace kit_test {

using Pixels = std::set<std::pair<int, int>>;

// The pixels of the draw page, in the given block, that are not 0.
inline Pixels lit_pixels_in(const platform::Kit& kit, int left, int top, int width, int height) {
  Pixels lit;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      if (platform::kit_read_pixel(kit, x, y) != 0) lit.insert({x, y});
  return lit;
}

// Every pixel of the draw page that is not 0.
inline Pixels lit_pixels(const platform::Kit& kit) {
  return lit_pixels_in(kit, 0, 0, kit.width, kit.height);
}

inline platform::Kit kit_in_mode(std::int16_t mode) {
  platform::Kit kit;
  platform::kit_set_mode(kit, mode);
  return kit;
}

}  // namespace kit_test
