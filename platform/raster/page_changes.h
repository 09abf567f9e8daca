#pragma once
// What changed on the shown page since it was last looked at: the span of rows that
// differ (every row after a palette change or a new mode), so that a display converts and
// a dump writes only when, and only what, there is something new.
#include <cstdint>
#include <vector>

#include "platform/raster/kit.h"

namespace platform {

struct PageChanges {
  int first_row = 0;  // rows first_row .. end_row - 1 differ
  int end_row = 0;
  bool empty() const { return first_row >= end_row; }
};

class PageTracker {
 public:
  // Compares the shown page and the palette with the last look, and remembers them.
  PageChanges look(const Kit& kit);
  // The next look finds every row changed.
  void forget() { valid_ = false; }

 private:
  std::vector<std::uint8_t> pixels_;
  Palette palette_{};
  int width_ = 0, height_ = 0;
  bool valid_ = false;
};

}  // namespace platform
