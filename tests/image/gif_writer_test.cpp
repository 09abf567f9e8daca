/*
 * Encodes small pages into GIF bytes in memory, decodes them with the test reader, and compares
 * both the rectangle each frame stores and the full page it shows. One case changes pixels under a
 * constant palette, the other changes the palette under constant pixels, so each reason for
 * storing pixels is seen alone.
 */
#include "platform/image/gif_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/raster/vga_palette.h"
#include "tests/tools/gif_reading.h"

namespace platform {
namespace {

constexpr int WIDTH = 64, HEIGHT = 48;

using Page = std::vector<std::uint8_t>;

Page page_of(std::uint8_t color) { return Page(WIDTH * HEIGHT, color); }

// Frames point into the pages rather than copying them, so pages must outlive the gif_bytes call,
// and palettes needs an entry for each page. The 8 is the delay that the first test reads back.
test_tools::ShownGif encoded(const std::vector<Page>& pages, const std::vector<Palette>& palettes) {
  std::vector<GifFrame> frames;
  for (std::size_t i = 0; i < pages.size(); ++i) frames.push_back({pages[i].data(), palettes[i]});
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(gif_bytes(WIDTH, HEIGHT, frames, 8, bytes));
  return test_tools::read_gif(std::string(bytes.begin(), bytes.end()));
}

// A frame stores only what changed since the one before; an unchanged one, a single pixel.
TEST(GifWriter, FramesAfterTheFirstStoreTheChangedRectangle) {
  Page second = page_of(1);
  second[10 * WIDTH + 5] = 9;   // (5, 10)
  second[20 * WIDTH + 30] = 9;  // (30, 20)
  const std::vector<Page> pages = {page_of(1), second, second};
  const test_tools::ShownGif gif = encoded(pages, {VGA_DEFAULT_PALETTE, VGA_DEFAULT_PALETTE, VGA_DEFAULT_PALETTE});
  ASSERT_EQ(gif.frames.size(), 3u) << gif.error;
  const auto& [f0, f1, f2] = std::tie(gif.frames[0], gif.frames[1], gif.frames[2]);
  EXPECT_EQ((std::array{f0.left, f0.top, f0.width, f0.height}), (std::array{0, 0, WIDTH, HEIGHT}));
  // The two changed pixels are opposite corners, both included: 30 - 5 + 1 = 26 wide and 20 - 10 +
  // 1 = 11 high.
  EXPECT_EQ((std::array{f1.left, f1.top, f1.width, f1.height}), (std::array{5, 10, 26, 11}));
  EXPECT_EQ(f2.width * f2.height, 1);
  for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_TRUE(gif.frames[i].pixels == pages[i]) << i;
  EXPECT_EQ(f1.delay, 8);
}

// A new palette needs the whole page again, in the colours of its own map.
TEST(GifWriter, APaletteChangeStoresTheWholePageWithItsColours) {
  Palette dimmed = VGA_DEFAULT_PALETTE;
  dimmed[1] = {1, 2, 3};
  const test_tools::ShownGif gif = encoded({page_of(1), page_of(1)}, {VGA_DEFAULT_PALETTE, dimmed});
  ASSERT_EQ(gif.frames.size(), 2u) << gif.error;
  EXPECT_EQ(gif.frames[1].width * gif.frames[1].height, WIDTH * HEIGHT);
  // Colour 1 takes bytes 3 to 5 of the map; its 6-bit parts 1, 2, 3 are shifted left by two to 4,
  // 8, 12.
  EXPECT_EQ((std::vector<std::uint8_t>(gif.frames[1].rgb.begin() + 3, gif.frames[1].rgb.begin() + 6)),
            (std::vector<std::uint8_t>{4, 8, 12}));
  const Rgb6 first = VGA_DEFAULT_PALETTE[1];
  EXPECT_EQ(gif.frames[0].rgb[3], first.r << 2);
}

}  // namespace
}  // namespace platform
