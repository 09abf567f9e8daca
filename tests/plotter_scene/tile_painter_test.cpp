#include "plotter/scene/tile_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "render_fixture.h"

namespace plotter {
namespace {

class PainterTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    gfx_set_color(0);
    gfx_move_to(0, 0);
    gfx_fill_rect_to(view.screenWidth - 1, view.screenHeight - 1);
  }

  TileColours colours;
};

std::vector<int> color_run(PlotSettings& settings, std::int16_t style, int steps) {
  settings.hide = 1;
  settings.style = style;
  TileColours colours{settings.colorTiles, 0};
  std::vector<int> run;
  for (int n = 0; n < steps; ++n) {
    step_colours(settings, colours);
    run.push_back(colours.tile);
  }
  return run;
}

TEST_F(PainterTest, ChessAndArlequinStepTheColor) {
  EXPECT_EQ(color_run(settings, 2, 4), (std::vector<int>{15, 1, 15, 1}));
  EXPECT_EQ(color_run(settings, 3, 14), (std::vector<int>{3, 5, 7, 9, 11, 13, 2, 4, 6, 8, 10, 12, 1, 3}));
  EXPECT_EQ(color_run(settings, 1, 2), (std::vector<int>{1, 1}));
  settings.hide = 0;
  settings.style = 2;
  colours.tile = 1;
  step_colours(settings, colours);
  EXPECT_EQ(colours.tile, 1);  // a wireframe does not step
}

// Tiles in view space, with corner b at the origin and the eye 20 away along X'.
TileCorners tile_in_view(ViewVector a, ViewVector d) {
  TileCorners tile;
  tile.a = {100, 100};
  tile.b = {100, 140};
  tile.c = {160, 100};
  tile.d = {160, 140};
  tile.viewA = a;
  tile.viewB = {0, 0, 0};
  tile.viewD = d;
  return tile;
}
const TileCorners FACING = tile_in_view({0, 1, 0}, {0, 0, 1});
const TileCorners TURNED_AWAY = tile_in_view({0, 0, 1}, {0, 1, 0});
const TileCorners EDGE_ON = tile_in_view({1, 0, 0}, {0, 0, 1});

TEST_F(PainterTest, LitColorsWithAndWithoutShadow) {
  struct Case { const TileCorners* tile; std::uint8_t shadow; int color; bool faces; };
  const Case cases[] = {
      {&FACING, 0, 80, true},       {&TURNED_AWAY, 0, 80, false}, {&EDGE_ON, 0, 48, true},
      {&FACING, 1, 80, true},       {&TURNED_AWAY, 1, 16, false}, {&EDGE_ON, 1, 48, true},
  };
  settings.hide = 1;
  for (std::int16_t style : {4, 6})
    for (const Case& c : cases) {
      settings.style = style;
      settings.shadow = c.shadow;
      EXPECT_EQ(faces_eye(tile_normal(settings, *c.tile)), c.faces);
      paint_tile(settings, *c.tile, colours);
      EXPECT_EQ(colours.tile, c.color) << "style " << style << " shadow " << int(c.shadow);
    }
  // A tile at 45 degrees: cos 0.707, so 80 - 32 * 0.293 without shadow.
  settings.shadow = 0;
  EXPECT_EQ(lit_color(settings, tile_normal(settings, tile_in_view({0, 1, 0}, {-1, 0, 1}))), 70);
}

// The shading as defined: the cosine divided by each length in turn.
int lit_by_two_roots(const PlotSettings& settings, const TileNormal& n) {
  const ViewVector& l = n.sight;
  double length_n = std::sqrt(n.n1 * n.n1 + n.n2 * n.n2 + n.n3 * n.n3);
  double length_l = std::sqrt(l.x * l.x + l.y * l.y + l.z * l.z);
  double light = 1.0;
  if (length_n != 0 && length_l != 0) {
    double k = (n.n1 * l.x + n.n2 * l.y + n.n3 * l.z) / length_n / length_l;
    if (std::isfinite(k)) light = settings.shadow == 0 ? 1 - std::fabs(k) : k + 1;
  }
  return static_cast<std::int16_t>(80 - 32 * light);
}

// Random tiles of every size, and tiles on the steps between two colours (small whole
// vectors at the angles where the shade is a whole number), take the defined colour.
TEST_F(PainterTest, LitColorIsTheDefinedShadeForEveryTile) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_int_distribution<int> small(-3, 3), exponent(-500, 500);
  for (std::uint8_t shadow : {0, 1}) {
    settings.shadow = shadow;
    for (int n = 0; n < 200000; ++n) {
      TileNormal normal;
      const bool whole = n % 2 == 0;
      const double scaleN = whole ? 1 : std::ldexp(1.0, n % 7 == 0 ? exponent(random) : 0);
      const double scaleL = whole ? 1 : std::ldexp(1.0, n % 5 == 0 ? exponent(random) : 0);
      auto pick = [&](double scale) { return whole ? double(small(random)) : unit(random) * scale; };
      normal.n1 = pick(scaleN);
      normal.n2 = pick(scaleN);
      normal.n3 = pick(scaleN);
      normal.sight = {pick(scaleL), pick(scaleL), pick(scaleL)};
      ASSERT_EQ(lit_color(settings, normal), lit_by_two_roots(settings, normal))
          << normal.n1 << " " << normal.n2 << " " << normal.n3 << " / " << normal.sight.x << " "
          << normal.sight.y << " " << normal.sight.z << " shadow " << int(shadow);
    }
  }
}

// The gray shade as defined.
int gray_by_atan(double height, double multiplier) {
  double shade = (std::atan(height * multiplier) + 1.570796327) * 63 / 3.141592654;
  if (!std::isfinite(shade)) shade = 31.5;
  return 17 + static_cast<int>(shade);
}

// Heights on and around every step between two grays (a few units in the last place either
// side of the product where the defined shade turns whole), random heights of every size
// and the special values take the defined gray, at several multipliers.
TEST_F(PainterTest, GrayColorIsTheDefinedShadeForEveryHeight) {
  const double inf = INFINITY, nan = NAN;
  std::vector<double> heights = {0.0, -0.0, inf, -inf, nan, 1e-310, -1e-310, 1e308, -1e308};
  for (int k = 1; k <= 62; ++k) {
    double step = std::tan(k * 3.141592654 / 63 - 1.570796327);
    for (int i = 0; i < 40; ++i) step = std::nextafter(step, -inf);
    for (int i = 0; i < 80; ++i, step = std::nextafter(step, inf)) heights.push_back(step);
  }
  std::mt19937 random(11);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_int_distribution<int> exponent(-60, 60);
  for (int n = 0; n < 300000; ++n) heights.push_back(std::ldexp(unit(random), exponent(random)));
  for (double multiplier : {1.0, 8.0, 0.125, -3.0, 0.0, 1e300, inf, nan}) {
    settings.multiplier = multiplier;
    for (double h : heights) ASSERT_EQ(gray_color(settings, h), gray_by_atan(h, multiplier)) << h << " x " << multiplier;
  }
}

// The colours many steps on are those of as many single steps, from any start colour.
TEST_F(PainterTest, ColoursAfterStepsAreTheStepsTakenOneByOne) {
  settings.hide = 1;
  for (std::int16_t style : {2, 3, 4}) {
    settings.style = style;
    for (std::int16_t start : {-300, -14, -1, 0, 1, 12, 13, 14, 15, 255, 1000}) {
      TileColours stepped{start, 7};
      for (long steps = 0; steps < 120; ++steps, step_colours(settings, stepped)) {
        const TileColours jumped = colours_after(settings, {start, 7}, steps);
        ASSERT_EQ(jumped.tile, stepped.tile) << style << " " << start << " " << steps;
      }
    }
  }
}

TEST_F(PainterTest, GrayScaleFollowsTheHeight) {
  settings.hide = 1;
  settings.style = 5;
  settings.multiplier = 1;
  TileCorners flat = FACING;
  flat.height = 0;
  paint_tile(settings, flat, colours);
  EXPECT_EQ(colours.tile, 48);
  EXPECT_EQ(colours.edge, 16);
  settings.multiplier = 8;
  EXPECT_EQ(gray_color(settings, -1), 19);  // a steep ramp: nearly black and white
  EXPECT_EQ(gray_color(settings, 1), 77);
  settings.multiplier = 0.125;
  EXPECT_EQ(gray_color(settings, -1), 46);  // a flat one: nearly uniform mid gray
  EXPECT_EQ(gray_color(settings, 1), 50);
}

TEST_F(PainterTest, EdgeColours) {
  struct Case { std::uint8_t hide, shadow; std::int16_t style; const TileCorners* tile; int edge; };
  const Case cases[] = {
      {0, 0, 0, &TURNED_AWAY, 7}, {0, 1, 0, &FACING, 7}, {0, 1, 0, &TURNED_AWAY, 8},
      {0, 1, 6, &TURNED_AWAY, 8},  // a wireframe shadows in every style
      {1, 1, 3, &TURNED_AWAY, 8}, {1, 1, 5, &TURNED_AWAY, 16}, {1, 1, 4, &TURNED_AWAY, 16},
      {1, 1, 6, &TURNED_AWAY, 7},  // Lit 2 has no edges; the choice is the reticle
      {1, 0, 1, &TURNED_AWAY, 7},
      // Hide Backs other than 0 and 1 is a wireframe that shadows only in styles 0 to 4.
      {2, 1, 4, &TURNED_AWAY, 8}, {2, 1, 5, &TURNED_AWAY, 7},
      // Styles outside 0 to 7: below like the wireframe, above without edges.
      {1, 1, -1, &TURNED_AWAY, 8}, {1, 1, 9, &TURNED_AWAY, 7},
  };
  for (const Case& c : cases) {
    settings.hide = c.hide;
    settings.shadow = c.shadow;
    settings.style = c.style;
    colours.tile = 1;
    paint_tile(settings, *c.tile, colours);
    EXPECT_EQ(colours.edge, c.edge) << int(c.hide) << int(c.shadow) << c.style;
  }
}

// Pixels on the tile's edges and inside it, for the tile a (100,100), b (100,140),
// c (160,100), d (160,140).
struct TilePixels { int left, bottom, top, right, inside; };
TilePixels pixels_of_tile() {
  return {gfx_read_pixel(100, 120), gfx_read_pixel(130, 140), gfx_read_pixel(130, 100),
          gfx_read_pixel(160, 120), gfx_read_pixel(145, 110)};
}

TEST_F(PainterTest, WhatEachStyleDraws) {
  struct Case { std::uint8_t hide; std::int16_t style; TilePixels expected; };
  // Edges in 7, fill 1 (Constant), lit fill 80 (FACING), no edges for Lit 2.
  const Case cases[] = {
      {0, 3, {7, 7, 7, 0, 0}},   // wireframe: left and both x edges, no right edge, no fill
      {1, 1, {7, 7, 7, 1, 1}},   // the right edge is the fill until the next tile or finish_row
      {1, 4, {16, 16, 16, 80, 80}},
      {1, 6, {80, 80, 80, 80, 80}},
      {1, -1, {7, 7, 7, 1, 1}},  // below the styles: edged like 0 to 3
      {1, 9, {1, 1, 1, 1, 1}},   // above: the fill alone
  };
  for (const Case& c : cases) {
    SetUp();
    settings.hide = c.hide;
    settings.style = c.style;
    colours.tile = 1;
    paint_tile(settings, FACING, colours);
    TilePixels p = pixels_of_tile();
    EXPECT_EQ(p.left, c.expected.left) << "style " << c.style;
    EXPECT_EQ(p.bottom, c.expected.bottom) << "style " << c.style;
    EXPECT_EQ(p.top, c.expected.top) << "style " << c.style;
    EXPECT_EQ(p.right, c.expected.right) << "style " << c.style;
    EXPECT_EQ(p.inside, c.expected.inside) << "style " << c.style;
  }
}

TEST_F(PainterTest, FinishRowDrawsTheLastRightEdge) {
  struct Case { std::uint8_t hide; std::int16_t style; int right; };
  for (const Case& c : {Case{0, 7, 7}, Case{1, 5, 7}, Case{1, 6, 0}, Case{1, 7, 0}, Case{2, 3, 0},
                        Case{1, -1, 7}, Case{1, 9, 0}}) {
    SetUp();
    settings.hide = c.hide;
    settings.style = c.style;
    colours.edge = 7;
    finish_row(settings, {160, 100}, {160, 140}, colours);
    EXPECT_EQ(gfx_read_pixel(160, 120), c.right) << int(c.hide) << " " << c.style;
  }
}

TEST_F(PainterTest, WindowPaletteRamps) {
  struct Case { int index; std::uint8_t r, g, b; };
  for (const Case& c : {Case{16, 0, 0, 0}, Case{48, 32, 32, 32}, Case{79, 63, 63, 63},
                        Case{80, 0, 0, 0}, Case{143, 0, 0, 63}, Case{100, 0, 0, 20}}) {
    std::uint8_t r, g, b;
    gfx_get_palette_entry(static_cast<std::int16_t>(c.index), r, g, b);
    EXPECT_EQ(r, c.r) << c.index;
    EXPECT_EQ(g, c.g) << c.index;
    EXPECT_EQ(b, c.b) << c.index;
  }
}

}  // namespace
}  // namespace plotter
