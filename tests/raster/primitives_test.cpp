/*
 * Checks the kit's lines, rectangles, triangles, shaded lines, pages, modes and palette against
 * pixel counts, positions and colours worked out by hand. The tests build their own Kit, so
 * nothing drawn in one can reach another. Within a test the calls build on state held in the kit:
 * a colour and a current position are set, a primitive draws on the draw page, and the result is
 * read back with kit_read_pixel or gathered by lit_pixels. Since lit_pixels sees only values other
 * than 0, shapes that are counted must be drawn in a nonzero colour.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "page_helpers.h"
#include "platform/raster/kit.h"
#include "platform/raster/kit_draw.h"
#include "platform/raster/kit_text.h"
#include "platform/raster/kit_triangle.h"

using namespace platform;
using kit_test::kit_in_mode;
using kit_test::lit_pixels;
using kit_test::Pixels;

namespace {

// Two end points for the line tests; the rectangle test reuses it for two opposite corners, in
// whatever order they are given.
struct Segment {
  int x0, y0, x1, y1;
};

// Draws on a fresh kit each time, so the returned set holds this one line and two results can be
// compared directly.
Pixels line_pixels(const Segment& s) {
  Kit kit = kit_in_mode(0x101);
  kit_set_color(kit, 9);
  kit_move_to(kit, s.x0, s.y0);
  kit_line_to(kit, s.x1, s.y1);
  return lit_pixels(kit);
}

TEST(KitLine, SamePixelsEitherWayBothEndsAndNoGaps) {
  const Segment segments[] = {
      {10, 10, 10, 10}, {10, 10, 30, 10}, {10, 10, 10, 40}, {5, 5, 45, 45},
      {3, 40, 60, 7},   {20, 3, 27, 50},  {50, 9, 1, 12},   {0, 0, 639, 479},
      {7, 100, 8, 3},   {100, 20, 3, 21},
  };
  for (const Segment& s : segments) {
    SCOPED_TRACE(testing::Message() << s.x0 << "," << s.y0 << " - " << s.x1 << "," << s.y1);
    const Pixels forward = line_pixels(s);
    // The same segment with its ends swapped must give an equal set, so shapes that share an edge
    // can draw it in either direction.
    EXPECT_EQ(forward, line_pixels({s.x1, s.y1, s.x0, s.y0}));
    EXPECT_TRUE(forward.count({s.x0, s.y0}));
    EXPECT_TRUE(forward.count({s.x1, s.y1}));
    // One pixel per step along the longer axis: connected, without doubled pixels.
    const int steps = std::max(std::abs(s.x1 - s.x0), std::abs(s.y1 - s.y0));
    // For 3,40 to 60,7 the steps are max(57, 33) = 57, so 58 pixels; a segment with equal ends has
    // 0 steps and still lights 1.
    EXPECT_EQ(forward.size(), std::size_t(steps + 1));
  }
}

TEST(KitLine, CurrentPositionAndColor) {
  Kit kit = kit_in_mode(0x101);
  kit_set_color(kit, 77);
  kit_move_to(kit, 5, 5);
  kit_line_to(kit, 9, 5);
  kit_line_to(kit, 9, 8);
  // Each kit_line_to leaves the position at its end, which is why the second line starts at 9,5
  // without another move.
  EXPECT_EQ(kit.x, 9);
  EXPECT_EQ(kit.y, 8);
  EXPECT_EQ(kit_read_pixel(kit, 7, 5), 77);
  EXPECT_EQ(kit_read_pixel(kit, 9, 7), 77);
}

TEST(KitClipping, EveryEdgeKeepsWhatIsInsideAndDropsTheRest) {
  Kit kit = kit_in_mode(0x101);
  kit_set_color(kit, 1);
  // Pixels are stored row after row, so an unchecked x of 640 on row 5 would land on column 0 of
  // row 6, and -1 on the last column of row 4. The other two values are the ends of the 16-bit
  // range.
  for (int x : {-1, 640, -32768, 32767}) kit_write_pixel(kit, x, 5);
  for (int y : {-1, 480}) kit_write_pixel(kit, 5, y);
  EXPECT_TRUE(lit_pixels(kit).empty());
  EXPECT_EQ(kit_read_pixel(kit, -1, 0), 0);
  EXPECT_EQ(kit_read_pixel(kit, 0, 480), 0);

  // Lines through all four edges light exactly their visible part.
  kit_move_to(kit, -20, 10);
  kit_line_to(kit, 700, 10);
  kit_move_to(kit, 20, -30);
  kit_line_to(kit, 20, 900);
  const Pixels lit = lit_pixels(kit);
  // A full row of 640 and a full column of 480 share the pixel 20,10, which the set holds once:
  // 1119 in all.
  EXPECT_EQ(lit.size(), std::size_t(640 + 480 - 1));
  EXPECT_TRUE(lit.count({0, 10}) && lit.count({639, 10}));
  EXPECT_TRUE(lit.count({20, 0}) && lit.count({20, 479}));

  Kit filled = kit_in_mode(0x101);
  kit_set_color(filled, 2);
  kit_move_to(filled, -5000, -5000);
  kit_fill_rect_to(filled, 5000, 5000);
  EXPECT_EQ(lit_pixels(filled).size(), std::size_t(640 * 480));

  Kit tri = kit_in_mode(0x101);
  kit_set_color(tri, 3);
  // All three corners are off the screen. The sides close in evenly from 30000 at the top to 0 at
  // the bottom, so row 0 still spans about -15000 to 15000 and covers the whole width.
  kit_fill_triangle(tri, -30000, -30000, 30000, -30000, 0, 30000);
  EXPECT_EQ(kit_read_pixel(tri, 320, 0), 3);
  EXPECT_EQ(kit_read_pixel(tri, 320, 479), 3);

  Kit shaded = kit_in_mode(0x101);
  kit_shaded_hline(shaded, -100, 16, 800, 31, 479);
  kit_shaded_hline(shaded, 0, 16, 10, 31, 480);
  // Row 479 is the last one and fills completely, as the ramp from 16 to 31 never passes through
  // 0; row 480 is just outside and must add nothing.
  EXPECT_EQ(lit_pixels(shaded).size(), std::size_t(640));
}

TEST(KitText, ModeHasNoPixels) {
  Kit kit;  // the text mode
  kit_set_color(kit, 4);
  kit_write_pixel(kit, 0, 0);
  kit_move_to(kit, 0, 0);
  kit_fill_rect_to(kit, 10, 10);
  kit_fill_triangle(kit, 0, 0, 10, 0, 0, 10);
  kit_draw_text(kit, 0, 0, 15, "A");
  EXPECT_EQ(kit_read_pixel(kit, 0, 0), 0);
  EXPECT_EQ(kit_text_columns(kit), 0);
}

// Is the point strictly inside the convex polygon (either winding)?
bool strictly_inside(const std::vector<std::pair<double, double>>& poly, double px, double py) {
  // Stays 0 until the first edge sets it; after that every edge must have the point on the same
  // side, which makes the test work for both windings.
  int sign = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const auto [ax, ay] = poly[i];
    const auto [bx, by] = poly[(i + 1) % poly.size()];
    const double cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    // A point on the line through an edge counts as outside, so pixels on the outline itself are
    // not required to be lit by the hole check.
    if (std::abs(cross) < 1e-9) return false;
    const int s = cross > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    if (s != sign) return false;
  }
  return true;
}

TEST(KitTriangle, QuadSplitAlongItsDiagonalLeavesNoHoles) {
  struct Quad {
    int ax, ay, bx, by, cx, cy, dx, dy;  // a and d opposite, as a tile's corners
  };
  const Quad quads[] = {
      {100, 100, 100, 140, 140, 100, 140, 140},  // square
      {200, 50, 180, 130, 290, 70, 260, 160},    // skewed
      {30, 300, 10, 310, 200, 305, 190, 318},    // long and flat
      {400, 10, 395, 200, 420, 12, 416, 230},    // tall and thin
      {300, 300, 250, 360, 380, 320, 333, 401},
  };
  for (const Quad& q : quads) {
    SCOPED_TRACE(testing::Message() << "quad at " << q.ax << "," << q.ay);
    Kit kit = kit_in_mode(0x101);
    kit_set_color(kit, 40);
    // Both triangles contain the diagonal from a to d; a pixel missed by both along it would show
    // up as a hole.
    kit_fill_triangle(kit, q.ax, q.ay, q.bx, q.by, q.dx, q.dy);
    kit_fill_triangle(kit, q.ax, q.ay, q.cx, q.cy, q.dx, q.dy);
    // The corners go round the outline as a, b, d, c, because a and d are opposite; in the order
    // a, b, c, d the sides would cross and the inside test would fail.
    const std::vector<std::pair<double, double>> outline = {
        {q.ax, q.ay}, {q.bx, q.by}, {q.dx, q.dy}, {q.cx, q.cy}};
    int holes = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (strictly_inside(outline, x, y) && kit_read_pixel(kit, x, y) != 40) ++holes;
    EXPECT_EQ(holes, 0);
    // Nothing far outside: every lit pixel is inside the quad grown by one pixel.
    for (const auto& [x, y] : lit_pixels(kit)) {
      // Tries the pixel and its eight neighbours at a distance of 0.99. The corner 100,100 of the
      // square is on the outline and so not strictly inside, but 100.99,100.99 is, and the pixel
      // is accepted.
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx)
          near = strictly_inside(outline, x + dx * 0.99, y + dy * 0.99);
      EXPECT_TRUE(near) << x << "," << y;
    }
  }
}

TEST(KitTriangle, DegenerateTrianglesDrawTheirLine) {
  Kit kit = kit_in_mode(0x101);
  kit_set_color(kit, 5);
  kit_fill_triangle(kit, 10, 10, 20, 10, 15, 10);
  // The corners lie on one row with the third between the others, leaving columns 10 to 20, both
  // included.
  EXPECT_EQ(lit_pixels(kit).size(), 11u);
  kit_fill_triangle(kit, 50, 50, 50, 50, 50, 50);
  EXPECT_EQ(kit_read_pixel(kit, 50, 50), 5);
}

TEST(KitRect, BothCornersIncludedInEitherOrder) {
  for (const Segment& s : {Segment{3, 4, 10, 8}, Segment{10, 8, 3, 4}, Segment{10, 4, 3, 8}}) {
    Kit kit = kit_in_mode(0x101);
    kit_set_color(kit, 6);
    kit_move_to(kit, s.x0, s.y0);
    kit_fill_rect_to(kit, s.x1, s.y1);
    const Pixels lit = lit_pixels(kit);
    // Columns 3 to 10 and rows 4 to 8, with both ends counted.
    EXPECT_EQ(lit.size(), 8u * 5u);
    // The set is ordered by x and then y, so its first element is the top left corner and its last
    // the bottom right.
    EXPECT_EQ(*lit.begin(), std::make_pair(3, 4));
    EXPECT_EQ(*lit.rbegin(), std::make_pair(10, 8));
    // The position ends at the corner passed to the call, even when that is the top left one.
    EXPECT_EQ(kit.x, s.x1);
    EXPECT_EQ(kit.y, s.y1);
  }
}

TEST(KitShadedLine, RunsFromTheFirstColorToTheSecondAndKeepsTheCurrentOne) {
  Kit kit = kit_in_mode(0x101);
  kit_set_color(kit, 9);
  kit_shaded_hline(kit, 0, 143, 639, 80, 3);
  EXPECT_EQ(kit_read_pixel(kit, 0, 3), 143);
  EXPECT_EQ(kit_read_pixel(kit, 639, 3), 80);
  // The ramp falls from 143 to 80, so no pixel may be brighter in number than the one to its left.
  for (int x = 1; x < 640; ++x) EXPECT_LE(kit_read_pixel(kit, x, 3), kit_read_pixel(kit, x - 1, 3));
  // 63 * 320 / 639 is about 31.55, which rounds to 32, and 143 - 32 = 111; cutting off the
  // fraction would give 112.
  EXPECT_EQ(kit_read_pixel(kit, 320, 3), 111);  // half way, rounded
  kit_shaded_hline(kit, 20, 16, 10, 26, 5);     // given right to left
  EXPECT_EQ(kit_read_pixel(kit, 20, 5), 16);
  EXPECT_EQ(kit_read_pixel(kit, 10, 5), 26);
  EXPECT_EQ(kit_read_pixel(kit, 15, 5), 21);
  // With both ends on one column there is no length to divide by, and the first colour is taken.
  kit_shaded_hline(kit, 7, 50, 7, 60, 9);
  EXPECT_EQ(kit_read_pixel(kit, 7, 9), 50);
  EXPECT_EQ(kit.color, 9);
}

TEST(KitPages, DrawingOnTheHiddenPageLeavesTheShownOneAlone) {
  Kit kit = kit_in_mode(0x103);
  kit_set_draw_page(kit, 1);
  kit_set_color(kit, 12);
  kit_move_to(kit, 0, 0);
  kit_fill_rect_to(kit, 799, 599);
  EXPECT_EQ(kit_read_pixel(kit, 400, 300), 12);  // read-back is from the draw page
  EXPECT_TRUE(std::all_of(kit_shown_pixels(kit).begin(), kit_shown_pixels(kit).end(),
                          [](std::uint8_t p) { return p == 0; }));
  kit_show_page(kit, 1);
  EXPECT_EQ(kit_shown_pixels(kit)[0], 12);
  kit_set_draw_page(kit, 0);
  EXPECT_EQ(kit_read_pixel(kit, 400, 300), 0);
}

TEST(KitModes, SizesAndWhatAModeSetResets) {
  const struct {
    std::int16_t mode;
    int width, height;
  } modes[] = {{0x101, 640, 480}, {0x103, 800, 600}, {0x105, 1024, 768}, {0x107, 1280, 1024}};
  for (const auto& m : modes) {
    // Pages, text scale and palette are moved off their defaults first, so the checks after the
    // second mode set show a real reset.
    Kit kit = kit_in_mode(0x101);
    kit_set_draw_page(kit, 1);
    kit_show_page(kit, 1);
    kit_set_text_scale(kit, 2, 2);
    kit_set_palette_entry(kit, 5, 1, 2, 3);
    kit_write_pixel(kit, 1, 1);
    ASSERT_TRUE(kit_set_mode(kit, m.mode));
    EXPECT_EQ(kit.width, m.width);
    EXPECT_EQ(kit.height, m.height);
    EXPECT_EQ(kit.draw_page, 0);
    EXPECT_EQ(kit.shown_page, 0);
    EXPECT_EQ(kit.cell_width, 8);
    EXPECT_EQ(kit.palette, VGA_DEFAULT_PALETTE);
    EXPECT_TRUE(lit_pixels(kit).empty());
    kit_set_draw_page(kit, 1);  // the page drawn before the mode set is cleared, at the new size
    EXPECT_EQ(kit_draw_pixels(kit).size(), std::size_t(m.width) * m.height);
    EXPECT_TRUE(lit_pixels(kit).empty());
  }
  Kit kit = kit_in_mode(0x103);
  EXPECT_FALSE(kit_set_mode(kit, 0x102));
  EXPECT_EQ(kit.width, 800);  // unchanged
}

TEST(KitPalette, DefaultEntriesAndSixBitComponents) {
  const struct {
    int index;
    Rgb6 color;
  } entries[] = {
      {0, {0, 0, 0}},     {1, {0, 0, 42}},     {6, {42, 21, 0}},     {7, {42, 42, 42}},
      {15, {63, 63, 63}}, {16, {0, 0, 0}},     {24, {28, 28, 28}},   {31, {63, 63, 63}},
      {32, {0, 0, 63}},   {40, {63, 0, 0}},    {48, {0, 63, 0}},     {56, {31, 31, 63}},
      {80, {45, 45, 63}}, {104, {0, 0, 28}},   {176, {0, 0, 16}},    {247, {11, 12, 16}},
      {248, {0, 0, 0}},   {255, {0, 0, 0}},
  };
  for (const auto& e : entries) EXPECT_EQ(VGA_DEFAULT_PALETTE[e.index], e.color) << e.index;
  Kit kit = kit_in_mode(0x101);
  // Components keep their low six bits: 69 becomes 5 and 255 becomes 63. Limiting to the maximum
  // instead would turn 69 into 63.
  kit_set_palette_entry(kit, 200, 64 + 5, 255, 63);
  EXPECT_EQ(kit.palette[200], (Rgb6{5, 63, 63}));
}

}  // namespace
