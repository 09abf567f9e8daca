// Drawing through a band of rows lights exactly the band's pixels of the same drawing on the
// whole page, and a tile in one call lights the pixels of its single calls.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "page_helpers.h"
#include "platform/raster/kit.h"
#include "platform/raster/kit_draw.h"
#include "platform/raster/kit_tile.h"
#include "platform/raster/kit_triangle.h"

using namespace platform;
using kit_test::kit_in_mode;

namespace {

// Corners on the page and, one time in four, well off it, tiles of a fine and a coarse grid.
struct RandomCorners {
  std::mt19937 random{5};
  int coordinate(int size) {
    if (random() % 4 == 0) return std::uniform_int_distribution<int>(-3 * size, 4 * size)(random);
    return std::uniform_int_distribution<int>(-8, size + 8)(random);
  }
  void near(int& x, int& y, int cx, int cy) {
    const int reach = random() % 2 == 0 ? 4 : 60;
    x = cx + std::uniform_int_distribution<int>(-reach, reach)(random);
    y = cy + std::uniform_int_distribution<int>(-reach, reach)(random);
  }
  KitTile tile(int width, int height) {
    KitTile t{};
    t.ax = coordinate(width);
    t.ay = coordinate(height);
    near(t.bx, t.by, t.ax, t.ay);
    near(t.cx, t.cy, t.ax, t.ay);
    near(t.dx, t.dy, t.ax, t.ay);
    t.fill = static_cast<std::uint8_t>(1 + random() % 100);
    t.edge = static_cast<std::uint8_t>(101 + random() % 100);
    t.shape = static_cast<TileShape>(random() % 4);
    return t;
  }
};

// The tile as the painter draws it by single calls.
void single_calls(Kit& kit, const KitTile& t) {
  auto triangle = [&](int x1, int y1, int x2, int y2, int x3, int y3) {
    kit_set_color(kit, t.fill);
    kit_fill_triangle(kit, x1, y1, x2, y2, x3, y3);
  };
  auto line = [&](int x0, int y0, int x1, int y1) { kit_line(kit, x0, y0, x1, y1, t.edge); };
  switch (t.shape) {
    case TileShape::Edged:
      triangle(t.ax, t.ay, t.bx, t.by, t.dx, t.dy);
      line(t.dx, t.dy, t.bx, t.by);
      line(t.bx, t.by, t.ax, t.ay);
      triangle(t.ax, t.ay, t.cx, t.cy, t.dx, t.dy);
      line(t.ax, t.ay, t.cx, t.cy);
      break;
    case TileShape::Filled:
      triangle(t.ax, t.ay, t.bx, t.by, t.dx, t.dy);
      triangle(t.ax, t.ay, t.cx, t.cy, t.dx, t.dy);
      break;
    case TileShape::Wire:
      line(t.dx, t.dy, t.bx, t.by);
      line(t.bx, t.by, t.ax, t.ay);
      line(t.ax, t.ay, t.cx, t.cy);
      break;
    case TileShape::Closing: line(t.cx, t.cy, t.dx, t.dy); break;
  }
}

// Many tiles on one page, so that the order of overdraw counts too; then the same tiles on
// a page cut into bands of uneven heights, band after band.
TEST(KitBand, TilesInBandsLightThePixelsOfTheirSingleCalls) {
  RandomCorners corners;
  for (int round = 0; round < 40; ++round) {
    Kit whole = kit_in_mode(0x101), banded = kit_in_mode(0x101);
    std::vector<KitTile> tiles;
    for (int n = 0; n < 200; ++n) tiles.push_back(corners.tile(whole.width, whole.height));
    for (const KitTile& t : tiles) single_calls(whole, t);
    const int cuts[] = {0, 1, 2, 7, 100, 101, 300, 479, 480};
    for (std::size_t c = 0; c + 1 < std::size(cuts); ++c)
      for (const KitTile& t : tiles) band_paint_tile(kit_band(banded, cuts[c], cuts[c + 1] - 1), t);
    ASSERT_TRUE(kit_draw_pixels(whole) == kit_draw_pixels(banded)) << "round " << round;
  }
}

// A band reaches past the page's rows only as far as the page does, and touches no row
// outside itself.
TEST(KitBand, NothingOutsideTheBand) {
  Kit kit = kit_in_mode(0x101);
  const PageBand band = kit_band(kit, 200, 5000);
  EXPECT_EQ(band.bottom, 479);
  band_line(kit_band(kit, 100, 109), 0, 0, 639, 479, 9);
  band_fill_triangle(kit_band(kit, 100, 109), 9, -50, 0, 700, 50, 300, 479);
  for (const auto& [x, y] : kit_test::lit_pixels(kit)) ASSERT_TRUE(y >= 100 && y <= 109) << x << "," << y;
  EXPECT_FALSE(kit_test::lit_pixels(kit).empty());
}

}  // namespace
