// Fitting the page into windows of other sizes.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/image/picture_scaler.h"

using namespace platform;

namespace {

TEST(PlacePictureTest, WholeMultiplesWhenLargerAspectKeptWhenSmaller) {
  const struct {
    int window_width, window_height;
    Placement expected;
  } cases[] = {
      {640, 480, {0, 0, 640, 480, false}},
      {1280, 960, {0, 0, 1280, 960, false}},
      {1300, 1000, {10, 20, 1280, 960, false}},  // twice, centred
      {1000, 700, {180, 110, 640, 480, false}},  // 1.5 times does not fit a whole multiple
      {1920, 960, {320, 0, 1280, 960, false}},
      {320, 240, {0, 0, 320, 240, true}},
      {320, 480, {0, 120, 320, 240, true}},      // narrow: bars above and below
      {640, 240, {160, 0, 320, 240, true}},
      {1, 1, {0, 0, 1, 1, true}},
  };
  for (const auto& c : cases) {
    const Placement p = place_picture(640, 480, c.window_width, c.window_height);
    SCOPED_TRACE(testing::Message() << c.window_width << " x " << c.window_height);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
    EXPECT_EQ(p.reduced, c.expected.reduced);
  }
}

TEST(ReductionAxisTest, EveryOutputPixelTakesItsWholeShare) {
  for (int n : {7, 640, 1280})
    for (int m : {1, 3, n / 2, n - 1}) {
      const ReductionAxis axis = reduction_axis(n, m);
      std::vector<int> per_source(n, 0);
      for (int i = 0; i < m; ++i) {
        int sum = 0;
        for (int t = axis.first_tap[i]; t < axis.first_tap[i + 1]; ++t) {
          sum += axis.taps[t].weight;
          per_source[axis.taps[t].source] += axis.taps[t].weight;
        }
        EXPECT_EQ(sum, n) << n << " to " << m << " at " << i;
      }
      // And every source pixel counts as much as any other: nothing is skipped.
      for (int k = 0; k < n; ++k) EXPECT_EQ(per_source[k], m) << n << " to " << m << " at " << k;
    }
}

// A page of one-pixel white lines on black, reduced by odd factors: sampling would drop
// some lines entirely, the area mean keeps each of them visible.
TEST(PictureReducerTest, ThinLinesSurviveAReduction) {
  const int width = 1280, height = 64;
  std::uint32_t colors[256] = {};
  colors[15] = 0xffffffffu;
  for (int out_width : {853, 640, 500, 427}) {
    const int out_height = height * out_width / width;
    for (int line = 0; line < 40; ++line) {
      std::vector<std::uint8_t> page(std::size_t(width) * height, 0);
      for (int y = 0; y < height; ++y) page[std::size_t(y) * width + 300 + line] = 15;
      PictureReducer reducer;
      reducer.prepare(width, height, out_width, out_height);
      std::vector<std::uint32_t> out(std::size_t(out_width) * out_height);
      reducer.reduce_rows(page.data(), colors, 0, out_height, out.data(), out_width);
      std::uint32_t brightest = 0;
      for (std::uint32_t pixel : out) brightest = std::max(brightest, pixel & 0xff);
      // Half of the line's share at least: the line lands in at most two output columns.
      EXPECT_GE(brightest, std::uint32_t(255 * out_width / width / 2)) << out_width << " line " << line;
    }
  }
}

TEST(PictureReducerTest, HalvingAveragesBlocksAndRowsFollowTheirSource) {
  const int width = 8, height = 6;
  std::uint32_t colors[256] = {};
  for (int i = 0; i < 256; ++i) colors[i] = 0xff000000u | std::uint32_t(i) << 16 | std::uint32_t(i) << 8 | std::uint32_t(i);
  std::vector<std::uint8_t> page(width * height);
  for (int i = 0; i < width * height; ++i) page[i] = std::uint8_t(i * 5);
  PictureReducer reducer;
  reducer.prepare(width, height, 4, 3);
  std::vector<std::uint32_t> out(12);
  reducer.reduce_rows(page.data(), colors, 0, 3, out.data(), 4);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      auto at = [&](int px, int py) { return int(page[py * width + px]); };
      const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
      EXPECT_EQ(int(out[y * 4 + x] & 0xff), (sum + 2) / 4) << x << "," << y;
    }
  int first = 0, end = 0;
  reducer.output_rows(3, 4, first, end);  // page row 3 is in output row 1 only
  EXPECT_EQ(first, 1);
  EXPECT_EQ(end, 2);
  reducer.output_rows(0, 6, first, end);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(end, 3);
}

}  // namespace
