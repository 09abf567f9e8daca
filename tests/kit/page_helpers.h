#pragma once
// Small helpers for looking at kit pages in tests.
#include <set>
#include <utility>

#include "platform/kit/kit.h"

namespace kit_test {

using Pixels = std::set<std::pair<int, int>>;

// Every pixel of the draw page that is not 0.
inline Pixels lit_pixels(const platform::Kit& kit) {
  Pixels lit;
  for (int y = 0; y < kit.height; ++y)
    for (int x = 0; x < kit.width; ++x)
      if (platform::kit_read_pixel(kit, x, y) != 0) lit.insert({x, y});
  return lit;
}

inline platform::Kit kit_in_mode(std::int16_t mode) {
  platform::Kit kit;
  platform::kit_set_mode(kit, mode);
  return kit;
}

}  // namespace kit_test
