// Pixels, lines, rectangles and shaded lines, all clipped to the screen.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/kit/kit.h"
#include "platform/kit/rounding.h"

namespace platform {

namespace {

bool inside(const Kit& kit, int x, int y) {
  return x >= 0 && y >= 0 && x < kit.width && y < kit.height;
}

// y must already be clipped to the screen. The cast comes before the multiplication so that the
// offset is computed as size_t.
std::uint8_t* row_of(Kit& kit, int y) {
  return kit.pages[kit.draw_page].data() + static_cast<std::size_t>(y) * kit.width;
}

}  // namespace

void kit_plot(Kit& kit, int x, int y, std::uint8_t colour) {
  if (inside(kit, x, y)) row_of(kit, y)[x] = colour;
}

void kit_set_color(Kit& kit, std::uint8_t colour) { kit.colour = colour; }

// The position is stored unclipped, so a line may start or end outside the screen and still keep
// its true slope.
void kit_move_to(Kit& kit, int x, int y) {
  kit.x = x;
  kit.y = y;
}

void kit_write_pixel(Kit& kit, int x, int y) { kit_plot(kit, x, y, kit.colour); }

std::uint8_t kit_read_pixel(const Kit& kit, int x, int y) {
  if (!inside(kit, x, y)) return 0;
  return kit.pages[kit.draw_page][static_cast<std::size_t>(y) * kit.width + x];
}

// Bresenham from the upper end (then the left one), so a line lights the same pixels
// whichever end the caller starts from.
void kit_line(Kit& kit, int x0, int y0, int x1, int y1, std::uint8_t colour) {
  if (y0 > y1 || (y0 == y1 && x0 > x1)) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  // After the swap y can only grow, so only x needs a step direction. From (0,0) to (4,2), dx is
  // 4, dy is 2 and the error starts at 2; the pixels are (0,0), (1,0), (2,1), (3,1) and (4,2).
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = y1 - y0;
  int error = dx - dy;
  for (;;) {
    kit_plot(kit, x0, y0, colour);
    if (x0 == x1 && y0 == y1) return;
    // Taken once before either step, so both tests judge the same error; when both pass, the step
    // is diagonal.
    const int twice = 2 * error;
    if (twice > -dy) {
      error -= dy;
      x0 += sx;
    }
    if (twice < dx) {
      error += dx;
      ++y0;
    }
  }
}

void kit_line_to(Kit& kit, int x, int y) {
  kit_line(kit, kit.x, kit.y, x, y, kit.colour);
  kit_move_to(kit, x, y);
}

void kit_fill_rect_to(Kit& kit, int x, int y) {
  const int left = std::max(std::min(kit.x, x), 0);
  const int right = std::min(std::max(kit.x, x), kit.width - 1);
  const int top = std::max(std::min(kit.y, y), 0);
  const int bottom = std::min(std::max(kit.y, y), kit.height - 1);
  for (int row = top; row <= bottom; ++row) {
    std::fill(row_of(kit, row) + left, row_of(kit, row) + right + 1, kit.colour);
  }
  // The position becomes the corner as given, not as clipped.
  kit_move_to(kit, x, y);
}

// The shade is measured from the unclipped x1, so cutting off the left part does not shift the
// rest: from -2 to 2 with colours 10 to 20, x = 0 gets 10 + 10 * 2 / 4 = 15.
void kit_shaded_hline(Kit& kit, int x1, int c1, int x2, int c2, int y) {
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(c1, c2);
  }
  const long span = x2 - x1;
  for (int x = std::max(x1, 0); x <= std::min(x2, kit.width - 1); ++x) {
    // A single-pixel span takes c1, which also avoids a division by zero.
    const int c = span == 0 ? c1 : c1 + divide_rounded(long(c2 - c1) * (x - x1), span);
    kit_plot(kit, x, y, static_cast<std::uint8_t>(c));
  }
}

}  // namespace platform
