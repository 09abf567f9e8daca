/*
 * Draws into the window's page and checks the picture files made from it, byte by byte for the
 * bitmap and by decoded content for the PNG. Each test opens the window first, because the files
 * are built from the page and palette of the current mode, and goes back to text mode at its end.
 * The first tests go through write_screenshot to disk; the last takes the bytes in memory and
 * compares the encodings with each other.
 */
#include "plotter/export/picture_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "plotter/window/hot_keys.h"
#include "plotter/scene/surface_sampler.h"
#include "plotter/scene/picture_overlays.h"
#include "tests/plotter_scene/render_fixture.h"
#include "tests/tools/bmp_reading.h"
#include "tests/tools/files.h"
#include "tests/tools/png_reading.h"

namespace plotter {
namespace {

using test_tools::little16;
using test_tools::little32;

// Makes the folder but not the file, so a name used as a folder, as in the failure test, does not
// exist on disk.
std::filesystem::path scratch_file(const char* name) {
  auto folder = std::filesystem::path(TEST_BINARY_DIR) / "screenshot_test";
  std::filesystem::create_directories(folder);
  return folder / name;
}

TEST(Screenshot, FileOfEachMode) {
  // The size is 1078 bytes of headers and palette plus one byte for each pixel: 640 * 480 + 1078 =
  // 308278. The widths are multiples of 4, so the rows need no padding.
  struct Case { std::int16_t vMode; std::uint32_t width, height, size; };
  auto path = scratch_file("shot.BMP");
  { std::ofstream(path) << "an older file, replaced without a question"; }
  for (const Case& c : {Case{1, 640, 480, 308278}, Case{2, 800, 600, 481078},
                        Case{3, 1024, 768, 787510}, Case{4, 1280, 1024, 1311798}}) {
    testing::PlotState state;
    testing::open_window(state, c.vMode);
    gfx_set_color(143);
    // One pixel at the bottom left and one in the top row, off the edge, tell a flipped or shifted
    // picture from a right one.
    gfx_write_pixel(0, static_cast<std::int16_t>(c.height - 1));  // bottom left
    gfx_set_color(15);
    gfx_write_pixel(1, 0);                                       // top row, second pixel
    ASSERT_TRUE(write_screenshot(path.c_str()));

    const std::string bytes = test_tools::read_file(path);
    const std::vector<std::uint8_t> b(bytes.begin(), bytes.end());
    // Stops the test on a wrong size, since the checks below index into the bytes.
    ASSERT_EQ(b.size(), c.size);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(little32(bytes, 2), c.size);
    EXPECT_EQ(little32(bytes, 6), 0u);
    // Where the pixels start: 14 + 40 bytes of headers and 256 palette entries of 4 bytes.
    EXPECT_EQ(little32(bytes, 10), 1078u);
    EXPECT_EQ(little32(bytes, 14), 40u);
    EXPECT_EQ(little32(bytes, 18), c.width);
    EXPECT_EQ(little32(bytes, 22), c.height);
    EXPECT_EQ(little16(bytes, 26), 1);
    EXPECT_EQ(little16(bytes, 28), 8);
    EXPECT_EQ(little32(bytes, 30), 0u);
    EXPECT_EQ(little32(bytes, 34), c.width * c.height);
    EXPECT_EQ(little32(bytes, 38), 3780u);
    EXPECT_EQ(little32(bytes, 42), 3780u);
    EXPECT_EQ(little32(bytes, 46), 0u);
    EXPECT_EQ(little32(bytes, 50), 0u);
    // Entry 143 of the window palette is full blue; 79 is white.
    EXPECT_EQ(std::vector<int>(b.begin() + 54 + 143 * 4, b.begin() + 58 + 143 * 4),
              (std::vector<int>{252, 0, 0, 0}));
    // Palette entries are stored as blue, green, red and a zero byte.
    EXPECT_EQ(std::vector<int>(b.begin() + 54 + 79 * 4, b.begin() + 58 + 79 * 4),
              (std::vector<int>{252, 252, 252, 0}));
    // Bottom row first.
    EXPECT_EQ(b[1078], 143);
    // The top row is stored last; at 640 x 480 its second pixel is byte 1078 + 479 * 640 + 1 =
    // 307639.
    EXPECT_EQ(b[1078 + (c.height - 1) * c.width + 1], 15);
  }
  gfx_init_mode(GFX_MODE_TEXT);
}

// The first path fails on opening, as its folder is missing; the second opens but cannot be
// written, so success may be reported only after the last bytes have gone out.
TEST(Screenshot, FailureIsReported) {
  testing::PlotState state;
  testing::open_window(state, 1);
  auto missing = scratch_file("no such folder") / "shot.BMP";
  EXPECT_FALSE(write_screenshot(missing.c_str()));
  EXPECT_FALSE(write_screenshot("/dev/full"));  // fails when the buffer is written out
  gfx_init_mode(GFX_MODE_TEXT);
}

// FNV-1a of a whole file.
std::uint64_t file_hash(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char byte : bytes) {
    // The cast keeps a byte above 127 from being sign-extended over the upper bits of the hash.
    // The multiplication wraps at 64 bits, as the hash intends.
    hash ^= static_cast<std::uint8_t>(byte);
    hash *= 1099511628211ull;
  }
  return hash;
}

// A lit picture with its band at 1280x1024: the bitmap keeps its bytes, and the PNG holds the
// same indexes and palette whatever its compression, in at most 5% more than the 119,839
// bytes zlib's level 5 made of it in one stream.
TEST(PictureFile, BitmapBytesAndPngIndexesOfAPicture) {
  testing::PlotState state;
  PlotSettings& settings = state.settings;
  ViewGeometry& view = state.view;
  testing::open_window(state, 4);
  settings.grid = 320;
  settings.style = 4;
  settings.hide = 1;
  // The view is derived from the settings, so these are set before it, and the view is fitted and
  // oriented before the scene is drawn.
  view_derive(settings, view);
  view_fit_screen(view);
  clear_page(settings, view);
  view_orient(settings, view);
  auto function = testing::plot_function("sin(x^2+y^2)^2-3/4");
  ASSERT_TRUE(draw_scene(state.frame(), function.get()));
  draw_info_band(settings, view);
  draw_settings_line(settings, view);
  std::vector<std::uint8_t> bmp_bytes, png_bytes;
  ASSERT_TRUE(page_bytes(PageEncoding::Bmp, bmp_bytes));
  ASSERT_TRUE(page_bytes(PageEncoding::Png, png_bytes));
  FileBytes bmp_file;  // the rows left in the page: the same file
  ASSERT_TRUE(page_file_bytes(PageEncoding::Bmp, bmp_file));
  EXPECT_TRUE(bmp_file.joined() == bmp_bytes);
  // Comes after the last read of the page, joined() included.
  gfx_init_mode(GFX_MODE_TEXT);

  const std::string bmp(bmp_bytes.begin(), bmp_bytes.end());
  // Pins the whole file: any change to the drawing, the palette or the headers shows here and
  // needs a new value if it is meant.
  EXPECT_EQ(file_hash(bmp), 0xacfcb12d86cbe210ull);
  const test_tools::Bitmap from_bmp = test_tools::read_bitmap(bmp);
  const test_tools::Bitmap from_png = test_tools::read_png(std::string(png_bytes.begin(), png_bytes.end()));
  ASSERT_EQ(from_png.width, 1280);
  ASSERT_EQ(from_png.height, 1024);
  EXPECT_TRUE(from_png.palette == from_bmp.palette);
  EXPECT_TRUE(from_png.pixels == from_bmp.pixels);
  // In whole numbers the limit is 125,830 bytes.
  EXPECT_LE(png_bytes.size(), 119839u * 105 / 100);
}

}  // namespace
}  // namespace plotter
