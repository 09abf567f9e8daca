// The primitives against their plain forms: a line stepped pixel by pixel with every pixel
// tested against the screen, a triangle whose every row takes the crossing of each edge by
// a division, a shaded line divided per pixel. The kit's clipped and stepped drawing must
// light exactly the same pixels in the same colours, on the screen and across its edges.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <random>
#include <utility>

#include <gtest/gtest.h>

#include "page_helpers.h"
#include "platform/raster/kit.h"
#include "platform/raster/kit_draw.h"
#include "platform/raster/kit_triangle.h"
#include "platform/raster/rounding.h"

using namespace platform;
using kit_test::kit_in_mode;

namespace {

bool on_screen(const Kit& kit, int x, int y) {
  return x >= 0 && y >= 0 && x < kit.width && y < kit.height;
}

void plain_line(Kit& kit, int x0, int y0, int x1, int y1, std::uint8_t color) {
  if (y0 > y1 || (y0 == y1 && x0 > x1)) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = y1 - y0;
  int error = dx - dy;
  for (;;) {
    if (on_screen(kit, x0, y0)) kit.pages[kit.draw_page][y0 * kit.width + x0] = color;
    if (x0 == x1 && y0 == y1) return;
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

struct Point {
  int x, y;
};

void widen_by_edge(Point a, Point b, int y, int& left, int& right) {
  if (a.y > b.y || (a.y == b.y && a.x > b.x)) std::swap(a, b);
  if (y < a.y || y > b.y) return;
  auto take = [&](int x) {
    left = std::min(left, x);
    right = std::max(right, x);
  };
  if (a.y == b.y) {
    take(a.x);
    take(b.x);
    return;
  }
  take(a.x + divide_rounded(long(b.x - a.x) * (y - a.y), b.y - a.y));
}

void plain_triangle(Kit& kit, Point a, Point b, Point c, std::uint8_t color) {
  // Rows and columns off the screen are skipped, not tested pixel by pixel: the far
  // triangles would take too long.
  const int top = std::max(std::min({a.y, b.y, c.y}), 0);
  const int bottom = std::min(std::max({a.y, b.y, c.y}), kit.height - 1);
  for (int y = top; y <= bottom; ++y) {
    int left = INT_MAX, right = INT_MIN;
    widen_by_edge(a, b, y, left, right);
    widen_by_edge(b, c, y, left, right);
    widen_by_edge(c, a, y, left, right);
    for (int x = std::max(left, 0); x <= std::min(right, kit.width - 1); ++x)
      kit.pages[kit.draw_page][y * kit.width + x] = color;
  }
}

void plain_shaded_hline(Kit& kit, int x1, int c1, int x2, int c2, int y) {
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(c1, c2);
  }
  for (int x = x1; x <= x2; ++x) {
    const int c = x1 == x2 ? c1 : c1 + divide_rounded(long(c2 - c1) * (x - x1), x2 - x1);
    if (on_screen(kit, x, y)) kit.pages[kit.draw_page][y * kit.width + x] = std::uint8_t(c);
  }
}

// Coordinates around the screen and across its edges, out to the 16-bit range.
int coordinate(std::mt19937& random, int size) {
  switch (random() % 5) {
    case 0: return int(random() % 9) - 4;               // at the near edge
    case 1: return size - 5 + int(random() % 9);        // at the far edge
    case 2: return int(random() % (size + 200)) - 100;  // anywhere near
    case 3: return int(random() % 4000) - 2000;         // far outside
    default: return int(random() % 65536) - 32768;
  }
}

// A few corners near each other, as the tiles of a fine grid are, or far apart.
Point nearby(std::mt19937& random, Point from, int reach) {
  return {from.x + int(random() % (2 * reach + 1)) - reach,
          from.y + int(random() % (2 * reach + 1)) - reach};
}

class PlainFormsTest : public ::testing::Test {
 protected:
  Kit kit = kit_in_mode(0x101);
  Kit plain = kit_in_mode(0x101);
  std::mt19937 random{20261222};

  Point somewhere() { return {coordinate(random, kit.width), coordinate(random, kit.height)}; }
  Point near(Point p) {
    static constexpr int REACH[] = {1, 2, 4, 60};
    return nearby(random, p, REACH[random() % 4]);
  }
  std::uint8_t color() { return std::uint8_t(1 + random() % 255); }
  bool same_pages() const { return kit.pages[0] == plain.pages[0]; }
};

TEST_F(PlainFormsTest, LinesLightThePixelsOfPlainStepping) {
  for (int n = 0; n < 20000; ++n) {
    const Point a = somewhere(), b = n % 2 ? somewhere() : near(a);
    const std::uint8_t c = color();
    kit_line(kit, a.x, a.y, b.x, b.y, c);
    plain_line(plain, a.x, a.y, b.x, b.y, c);
    if (!same_pages()) {
      ADD_FAILURE() << "line " << a.x << "," << a.y << " - " << b.x << "," << b.y;
      return;
    }
  }
}

TEST_F(PlainFormsTest, TrianglesFillTheRowsOfPlainCrossings) {
  for (int n = 0; n < 20000; ++n) {
    const bool far = n % 16 == 0;
    const Point a = somewhere(), b = far ? somewhere() : near(a), c = far ? somewhere() : near(a);
    const std::uint8_t k = color();
    kit_set_color(kit, k);
    kit_fill_triangle(kit, a.x, a.y, b.x, b.y, c.x, c.y);
    plain_triangle(plain, a, b, c, k);
    if (!same_pages()) {
      ADD_FAILURE() << "triangle " << a.x << "," << a.y << " " << b.x << "," << b.y << " " << c.x
                    << "," << c.y;
      return;
    }
  }
}

TEST_F(PlainFormsTest, ShadedLinesTakeThePlainRamp) {
  for (int n = 0; n < 5000; ++n) {
    const Point a = somewhere(), b = near(a);
    const int c1 = int(random() % 256), c2 = int(random() % 256);
    kit_shaded_hline(kit, a.x, c1, b.x, c2, a.y);
    plain_shaded_hline(plain, a.x, c1, b.x, c2, a.y);
    if (!same_pages()) {
      ADD_FAILURE() << "shaded line " << a.x << " - " << b.x << " at " << a.y;
      return;
    }
  }
}

}  // namespace
