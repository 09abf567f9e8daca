// Pixels, lines, rectangles and shaded lines, all clipped to the screen.
#include "platform/raster/kit_draw.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/raster/rounding.h"

namespace platform {

namespace {

bool inside(const Kit& kit, int x, int y) {
  return static_cast<unsigned>(x) < static_cast<unsigned>(kit.width) &&
         static_cast<unsigned>(y) < static_cast<unsigned>(kit.height);
}

std::uint8_t* row_of(Kit& kit, int y) {
  return kit.pages[kit.draw_page].data() + static_cast<std::size_t>(y) * kit.width;
}

}  // namespace

void kit_plot(Kit& kit, int x, int y, std::uint8_t color) {
  if (inside(kit, x, y)) row_of(kit, y)[x] = color;
}

void kit_write_pixel(Kit& kit, int x, int y) { kit_plot(kit, x, y, kit.color); }

std::uint8_t kit_read_pixel(const Kit& kit, int x, int y) {
  if (!inside(kit, x, y)) return 0;
  return kit.pages[kit.draw_page][static_cast<std::size_t>(y) * kit.width + x];
}

namespace {

long long floor_div(long long num, long long den) {  // den > 0
  long long q = num / den;
  if (num % den != 0 && num < 0) --q;
  return q;
}

// How far a coordinate that starts at start and moves in direction may move and stay on
// [first, last]: the moves low..high.
void moves_on_screen(long long start, int direction, long long first, long long last, long long& low,
                     long long& high) {
  low = direction > 0 ? first - start : start - last;
  high = direction > 0 ? last - start : start - first;
}

// A line steps `major` times along its longer axis. After k steps the shorter axis has moved
// floor((2 k minor + major - 1) / (2 major)) times, exactly where the error term of the usual
// Bresenham stepping puts it; that lets the line be clipped once, to the steps that land on
// the screen, and drawn without testing any pixel.
struct LineAxes {
  bool x_major;
  long long major_start, minor_start;
  int major_direction, minor_direction;
  long long major_first, minor_first;  // the band's first coordinate on each axis
  long long major_last, minor_last;    // and its last
  long long major, minor;          // lengths, minor <= major, major > 0
};

long long minor_moves(const LineAxes& l, long long k) {
  return floor_div(2 * k * l.minor + l.major - 1, 2 * l.major);
}

// The steps of 0..major whose pixel is on the screen: first..last (none when first > last).
void steps_on_screen(const LineAxes& l, long long& first, long long& last) {
  moves_on_screen(l.major_start, l.major_direction, l.major_first, l.major_last, first, last);
  first = std::max(first, 0LL);
  last = std::min(last, l.major);
  long long low = 0, high = 0;
  moves_on_screen(l.minor_start, l.minor_direction, l.minor_first, l.minor_last, low, high);
  if (l.minor == 0) {
    if (low > 0 || high < 0) last = first - 1;
    return;
  }
  // minor_moves(k) >= low and minor_moves(k) <= high, solved for k.
  first = std::max(first, -floor_div(l.major - 1 - 2 * l.major * low, 2 * l.minor));
  last = std::min(last, floor_div(2 * l.major * high + l.major, 2 * l.minor));
}

// count + 1 pixels from pixel on: every step moves along the major axis, and along the
// minor one too when the error term carries (error starts within 0..twice_major-1).
void step_pixels(std::uint8_t* pixel, long count, long error, long twice_major, long twice_minor,
                 long major_stride, long minor_stride, std::uint8_t color) {
  for (;; --count) {
    *pixel = color;
    if (count == 0) return;
    error += twice_minor;
    const long carry = error >= twice_major;
    error -= twice_major & -carry;
    pixel += major_stride + (minor_stride & -carry);
  }
}

// A line at most two steps long, as a fine grid's edges are, from pixel on by dx, dy
// (dy >= 0): its ends and the pixel halfway, where the stepping puts it (the minor axis
// moves on the middle step only when it moves twice), without a loop.
void short_line(std::uint8_t* pixel, int dx, int dy, long width, std::uint8_t color) {
  pixel[0] = color;
  pixel[dx / 2 + (dy / 2) * width] = color;
  pixel[dx + dy * width] = color;
}

void walk_clipped_line(const PageBand& band, const LineAxes& l, std::uint8_t color) {
  long long first = 0, last = l.major;
  steps_on_screen(l, first, last);
  if (first > last) return;
  const long long moved = minor_moves(l, first);
  const long long major_at = l.major_start + l.major_direction * first;
  const long long minor_at = l.minor_start + l.minor_direction * moved;
  const long long x = l.x_major ? major_at : minor_at, y = l.x_major ? minor_at : major_at;
  const long width = band.width;
  step_pixels(band.pixels + y * width + x, static_cast<long>(last - first),
              static_cast<long>(2 * first * l.minor + l.major - 1 - 2 * l.major * moved),
              static_cast<long>(2 * l.major), static_cast<long>(2 * l.minor),
              l.x_major ? l.major_direction : width * l.major_direction,
              l.x_major ? width * l.minor_direction : l.minor_direction, color);
}

bool inside(const PageBand& band, int x, int y) {
  return static_cast<unsigned>(x) < static_cast<unsigned>(band.width) && y >= band.top && y <= band.bottom;
}

}  // namespace

// From the upper end (then the left one), so a line lights the same pixels whichever end
// the caller starts from. Coordinates are those of 16-bit callers, far from overflowing.
void band_line(const PageBand& band, int x0, int y0, int x1, int y1, std::uint8_t color) {
  if (y0 > y1 || (y0 == y1 && x0 > x1)) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const long long dx = std::abs(static_cast<long long>(x1) - x0), dy = static_cast<long long>(y1) - y0;
  const int sx = x0 < x1 ? 1 : -1;
  const long width = band.width;
  if (inside(band, x0, y0) && inside(band, x1, y1)) {
    // Nearly every line of a picture: all its steps, no clipping arithmetic.
    std::uint8_t* const start = band.pixels + y0 * width + x0;
    const long major = std::max(dx, dy), minor = std::min(dx, dy);
    const bool x_major = dx >= dy;
    if (major <= 2) return short_line(start, x1 - x0, y1 - y0, width, color);
    return step_pixels(start, major, major - 1, 2 * major, 2 * minor, x_major ? sx : width,
                       x_major ? width : sx, color);
  }
  if (dx == 0 && dy == 0) return;  // a point off the band
  const LineAxes axes =
      dx >= dy ? LineAxes{true, x0, y0, sx, 1, 0, band.top, width - 1LL, band.bottom, dx, dy}
               : LineAxes{false, y0, x0, 1, sx, band.top, 0, band.bottom, width - 1LL, dy, dx};
  walk_clipped_line(band, axes, color);
}

void kit_line(Kit& kit, int x0, int y0, int x1, int y1, std::uint8_t color) {
  band_line(kit_band(kit, 0, kit.height - 1), x0, y0, x1, y1, color);
}

void kit_line_to(Kit& kit, int x, int y) {
  kit_line(kit, kit.x, kit.y, x, y, kit.color);
  kit_move_to(kit, x, y);
}

void kit_fill_rect_to(Kit& kit, int x, int y) {
  const int left = std::max(std::min(kit.x, x), 0);
  const int right = std::min(std::max(kit.x, x), kit.width - 1);
  const int top = std::max(std::min(kit.y, y), 0);
  const int bottom = std::min(std::max(kit.y, y), kit.height - 1);
  for (int row = top; row <= bottom; ++row) {
    std::fill(row_of(kit, row) + left, row_of(kit, row) + right + 1, kit.color);
  }
  kit_drop_covered_text(kit, left, top, right, bottom);
  kit_move_to(kit, x, y);
}

// The index ramp is stepped, not divided per pixel, with the same rounding.
void kit_shaded_hline(Kit& kit, int x1, int c1, int x2, int c2, int y) {
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(c1, c2);
  }
  const int left = std::max(x1, 0), right = std::min(x2, kit.width - 1);
  if (y < 0 || y >= kit.height || left > right) return;
  std::uint8_t* row = row_of(kit, y);
  if (x1 == x2) {
    row[left] = static_cast<std::uint8_t>(c1);
    return;
  }
  RoundedRamp ramp(long(c2 - c1) * (left - x1), c2 - c1, x2 - x1);
  for (int x = left; x <= right; ++x, ramp.next())
    row[x] = static_cast<std::uint8_t>(c1 + ramp.value());
}

}  // namespace platform
