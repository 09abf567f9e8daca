/*
 * Compares the shown page with a stored copy, narrows the difference to one span of rows and
 * refreshes that span for the next look.
 */
#include "platform/raster/page_changes.h"

#include <algorithm>
#include <cstring>

namespace platform {

PageChanges PageTracker::look(const Kit& kit) {
  const std::vector<std::uint8_t>& shown = kit_shown_pixels(kit);
  const auto width = static_cast<std::size_t>(kit.width);
  PageChanges changes{0, kit.height};
  // Sizes must match first: row_same reads both buffers at the current width.
  if (valid_ && width_ == kit.width && height_ == kit.height && palette_ == kit.palette) {
    auto row_same = [&](int row) {
      return std::memcmp(shown.data() + row * width, pixels_.data() + row * width, width) == 0;
    };
    while (changes.first_row < changes.end_row && row_same(changes.first_row)) ++changes.first_row;
    while (changes.end_row > changes.first_row && row_same(changes.end_row - 1)) --changes.end_row;
  } else {
    pixels_.resize(shown.size());
    palette_ = kit.palette;
    width_ = kit.width;
    height_ = kit.height;
    valid_ = true;
  }
  // If only rows 5 and 9 differ, the span is 5 to 9, equal rows between included.
  std::copy(shown.begin() + changes.first_row * width, shown.begin() + changes.end_row * width,
            pixels_.begin() + changes.first_row * width);
  return changes;
}

}  // namespace platform
