/*
 * Checks the stroke font and the text calls by drawing on a page in memory and comparing the lit
 * pixels. Most font tests go through glyph, which returns one character's pixels relative to its
 * cell, so that expected shapes can be written as small sets of coordinates. The tests of joins,
 * colour and metrics use a page of their own, because they depend on neighbouring cells or on the
 * state of the kit.
 */
#include <gtest/gtest.h>

#include "page_helpers.h"
#include "platform/raster/kit.h"
#include "platform/raster/kit_draw.h"
#include "platform/raster/kit_text.h"

using namespace platform;
using kit_test::kit_in_mode;
using kit_test::lit_pixels;
using kit_test::Pixels;

namespace {

// The pixels of one code drawn with its cell's corner at (64, 64), relative to that corner;
// anything within 64 pixels around the cell is seen.
Pixels glyph(std::uint8_t code, float sx = 1, float sy = 1) {
  // One page serves all calls, so its colour, scale and pixels survive from call to call. The area
  // must be cleared and the scale set each time, or the previous glyph would be counted too.
  static Kit kit = kit_in_mode(0x103);
  kit_set_color(kit, 0);
  kit_move_to(kit, 0, 0);
  kit_fill_rect_to(kit, 255, 255);
  kit_set_text_scale(kit, sx, sy);
  const char text[2] = {static_cast<char>(code), 0};
  kit_draw_text(kit, 64, 64, 15, text);
  Pixels relative;
  // Pixel (67, 64) becomes (3, 0). A stroke that leaves the cell to the left or above shows up
  // with a negative coordinate and is not lost.
  for (const auto& [x, y] : kit_test::lit_pixels_in(kit, 0, 0, 256, 256)) relative.insert({x - 64, y - 64});
  return relative;
}

// Both ends are included, so row(7, 0, 7) has eight pixels, the full width of a cell at scale one.
Pixels row(int y, int x_from, int x_to) {
  Pixels p;
  for (int x = x_from; x <= x_to; ++x) p.insert({x, y});
  return p;
}

Pixels column(int x, int y_from, int y_to) {
  Pixels p;
  for (int y = y_from; y <= y_to; ++y) p.insert({x, y});
  return p;
}

Pixels joined(Pixels a, const Pixels& b) {
  a.insert(b.begin(), b.end());
  return a;
}

TEST(StrokeFont, StraightPiecesAtScaleOne) {
  // These comparisons are exact, so a stray pixel fails as well as a missing one. The bar spans
  // columns 0 to 7 and the upright rows 0 to 15, which lets equal pieces in neighbouring cells
  // touch.
  EXPECT_EQ(glyph(96), row(7, 0, 7));
  EXPECT_EQ(glyph(95), column(3, 0, 15));
  EXPECT_EQ(glyph(34), joined(column(3, 7, 15), row(7, 3, 7)));
  EXPECT_EQ(glyph(63), joined(row(6, 3, 4), row(7, 3, 4)));
}

TEST(StrokeFont, PiecesWithBendsPassThroughTheirCorners) {
  const struct {
    std::uint8_t code;
    Pixels corners;
    Pixels straight;  // a run every shape of this code must contain
  } pieces[] = {
      {33, {{3, 0}, {3, 15}, {0, 9}}, column(3, 0, 15)},
      {123, {{6, 0}, {5, 0}, {3, 2}, {3, 15}}, column(3, 2, 15)},
      {124, {{0, 0}, {1, 0}, {3, 2}, {3, 15}}, column(3, 2, 15)},
      {125, {{3, 0}, {3, 13}, {5, 15}, {6, 15}}, column(3, 0, 13)},
      {126, {{3, 0}, {3, 13}, {1, 15}, {0, 15}}, column(3, 0, 13)},
      {40, {{4, 2}, {2, 4}, {2, 9}, {4, 11}}, column(2, 4, 9)},
      {41, {{2, 2}, {4, 4}, {4, 9}, {2, 11}}, column(4, 4, 9)},
      {36, {{0, 3}, {1, 2}, {3, 3}, {6, 3}, {7, 2}, {2, 11}, {5, 11}}, column(2, 2, 11)},
      {64, {{3, 1}, {5, 2}, {5, 3}, {2, 3}}, {}},
  };
  // Only the listed corners and runs are required; how the pixels bend between them is left open.
  for (const auto& piece : pieces) {
    SCOPED_TRACE(int(piece.code));
    const Pixels drawn = glyph(piece.code);
    for (const auto& p : piece.corners) EXPECT_TRUE(drawn.count(p)) << p.first << "," << p.second;
    for (const auto& p : piece.straight) EXPECT_TRUE(drawn.count(p)) << p.first << "," << p.second;
  }
  // The degree ring sits high: nothing of it below the top third of the cell.
  for (const auto& [x, y] : glyph(64)) EXPECT_LE(y, 5);
}

TEST(StrokeFont, EveryCodeStaysInItsCellAtEveryTextScale) {
  // 0.8, 1.28 and 1.6 are page widths of 640, 1024 and 1280 over 800, and 1024 / 600 is the
  // matching height ratio. The last two pairs try an uneven stretch and a very small cell.
  const struct {
    float sx, sy;
  } scales[] = {{1, 1}, {0.8f, 0.8f}, {1.28f, 1.28f}, {1.6f, 1024.0f / 600}, {2, 3}, {0.3f, 0.3f}};
  for (const auto& s : scales) {
    // This kit only supplies the cell size for the scale; glyph draws on its own page.
    Kit kit = kit_in_mode(0x103);
    kit_set_text_scale(kit, s.sx, s.sy);
    const int w = kit.cell_width, h = kit.cell_height;
    for (int code = 33; code <= 127; ++code) {
      SCOPED_TRACE(testing::Message() << "code " << code << " at " << s.sx << " x " << s.sy);
      const Pixels drawn = glyph(static_cast<std::uint8_t>(code), s.sx, s.sy);
      EXPECT_FALSE(drawn.empty());
      for (const auto& [x, y] : drawn) {
        EXPECT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << x << "," << y;
      }
    }
    // The space is the one code from 32 to 127 that must light nothing.
    EXPECT_TRUE(glyph(32, s.sx, s.sy).empty());
  }
}

TEST(StrokeFont, CapitalsAndDigitsStandOnRowsTwoToElevenAndMinusOnSeven) {
  for (int code : {'0', '1', '5', '8', '9', 'A', 'B', 'G', 'M', 'Q', 'W', 'Z'}) {
    for (const auto& [x, y] : glyph(static_cast<std::uint8_t>(code))) {
      EXPECT_TRUE(y >= 2 && y <= 11) << char(code) << " at " << x << "," << y;
    }
  }
  for (const auto& [x, y] : glyph('-')) EXPECT_EQ(y, 7);
  // Lower case reaches above and below the x-height but stays in the cell.
  EXPECT_LT(glyph('b').begin()->second, 5);
  // y grows downwards, so the lowest point of the letter is its greatest y.
  int lowest = 0;
  for (const auto& [x, y] : glyph('g')) lowest = std::max(lowest, y);
  EXPECT_GT(lowest, 11);
}

TEST(StrokeFont, CodesOutsideTheFontDrawAsHash) {
  // 31 and 128 are the direct neighbours of the range 32 to 127; 35 is the code of '#'.
  for (int code : {1, 31, 128, 200, 255}) EXPECT_EQ(glyph(static_cast<std::uint8_t>(code)), glyph(35)) << code;
}

TEST(StrokeFont, PiecesJoinAcrossCellsAtThePlotterScales) {
  for (float scale : {1.0f, 0.8f, 1.28f, 1.6f}) {
    SCOPED_TRACE(scale);
    Kit kit = kit_in_mode(0x107);
    kit_set_text_scale(kit, scale, scale);
    const int w = kit.cell_width, h = kit.cell_height;
    // Four bars side by side fill the top text row, and three uprights stacked in column 0 fill
    // the rows below it, so a gap at any cell border shows.
    kit_draw_text(kit, 0, 0, 15, "````");
    for (int r = 0; r < 3; ++r) kit_draw_text(kit, 0, (r + 1) * h, 15, "_");
    const int bar_y = h * 7 / 15;  // wherever the bar lands, it is one unbroken row
    int bar_row = -1;
    // Column 0 of the first cell crosses only the bar, so the last lit row found here is the bar's
    // row at this scale.
    for (int y = 0; y < h; ++y)
      if (kit_read_pixel(kit, 0, y)) bar_row = y;
    // -1 means that nothing was lit; stopping here keeps the reads below from using a row off the
    // page.
    ASSERT_GE(bar_row, 0);
    EXPECT_NEAR(bar_row, bar_y, 1);
    for (int x = 0; x < 4 * w; ++x) EXPECT_EQ(kit_read_pixel(kit, x, bar_row), 15) << x;
    int bar_x = -1;
    for (int x = 0; x < w; ++x)
      if (kit_read_pixel(kit, x, h)) bar_x = x;
    ASSERT_GE(bar_x, 0);
    for (int y = h; y < 4 * h; ++y) EXPECT_EQ(kit_read_pixel(kit, bar_x, y), 15) << y;
  }
}

TEST(KitText, DrawsCellByCellInItsColorAndKeepsTheCurrentOne) {
  Kit kit = kit_in_mode(0x103);
  kit_set_color(kit, 9);
  kit_move_to(kit, 3, 4);
  kit_draw_text(kit, 100, 50, 14, "``");
  // Two cells of 8 pixels from x = 100 end at 115, and the bar's row 7 lands on y = 50 + 7.
  EXPECT_EQ(kit_read_pixel(kit, 100, 57), 14);
  EXPECT_EQ(kit_read_pixel(kit, 115, 57), 14);
  EXPECT_EQ(kit_read_pixel(kit, 116, 57), 0);
  EXPECT_EQ(kit.color, 9);
  EXPECT_EQ(kit.x, 3);
  EXPECT_EQ(kit.y, 4);
}

TEST(KitText, MetricsOfTheFourModesAtThePlotterScale) {
  const struct {
    std::int16_t mode;
    int cell_width, cell_height, columns, rows;
  } table[] = {
      {0x101, 6, 13, 106, 36},
      {0x103, 8, 16, 100, 37},
      {0x105, 10, 20, 102, 38},
      {0x107, 13, 27, 98, 37},
  };
  for (const auto& t : table) {
    Kit kit = kit_in_mode(t.mode);
    // The scale is relative to a page of 800 by 600. For 1280 by 1024 the 8 by 16 cell becomes
    // 12.8 by 27.3, rounded to 13 by 27; 1280 / 13 and 1024 / 27 then give 98 whole columns and 37
    // whole rows.
    kit_set_text_scale(kit, float(kit.width) / 800, float(kit.height) / 600);
    EXPECT_EQ(kit.cell_width, t.cell_width) << t.mode;
    EXPECT_EQ(kit.cell_height, t.cell_height) << t.mode;
    EXPECT_EQ(kit_text_columns(kit), t.columns) << t.mode;
    EXPECT_EQ(kit_text_rows(kit), t.rows) << t.mode;
  }
  Kit tiny = kit_in_mode(0x101);
  kit_set_text_scale(tiny, 0, 0);  // a cell of at least one pixel: no division by zero
  EXPECT_EQ(kit_text_columns(tiny), 640);
}

}  // namespace
