// The start-up picture: how LOGO.BMP is read and placed, the texts written on it, and the
// picture the build ships.
#include "plotter/shell/logo_screen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "gfx/gfx.h"
#include "platform/raster/kit.h"
#include "platform/raster/kit_draw.h"
#include "platform/raster/kit_text.h"
#include "plotter/logo/logo_file.h"
#include "plotter/logo/logo_picture.h"
#include "shell_fixture.h"
#include "tests/tools/bmp_reading.h"

namespace plotter::testing {
namespace {

using test_tools::Bitmap;
using test_tools::little32;
using test_tools::read_bitmap;

constexpr std::size_t PICTURE_BYTES = 1078 + 556 * 363;

// A grey-scale palette and a picture whose index tells its place: (column + 3 row) mod 256,
// rows stored bottom first.
std::string grey_logo() {
  std::string bytes(54, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  for (int i = 0; i < 256; ++i) bytes += std::string{char(i), char(i), char(i), '\0'};
  for (int row = 362; row >= 0; --row)
    for (int column = 0; column < 556; ++column) bytes += char((column + 3 * row) % 256);
  return bytes;
}

// The screen as the logo must show it: the picture, then the three texts.
platform::Kit expected_screen(const std::string& logo) {
  platform::Kit kit;
  platform::kit_set_mode(kit, GFX_MODE_640);
  const std::string full = logo + std::string(logo.size() < PICTURE_BYTES ? PICTURE_BYTES - logo.size() : 0, '\0');
  for (int row = 0; row < 363; ++row)
    for (int column = 0; column < 556; ++column)
      platform::kit_plot(kit, 43 + column, 59 + row, std::uint8_t(full[1078 + (362 - row) * 556 + column]));
  platform::kit_draw_text(kit, 470, 200, 16, "Version 3.58bE");
  platform::kit_draw_text(kit, 470, 216, 16, "March 10, 2001");
  platform::kit_draw_text(kit, 240, 444, 15, "Press any key to continue.");
  return kit;
}

class LogoScreenTest : public ShellTest {
 protected:
  // Shows the logo with page dumps; the last dump, the screen the key was pressed on.
  Bitmap show(const std::string& logo, const std::string& keys = "k") {
    write_file(LOGO_FILE, logo);
    const fs::path dumps = folder_ / "dumps";
    fs::create_directories(dumps);
    setenv("GFX_DUMP_DIR", dumps.c_str(), 1);
    platform::console_open_scripted(keys);
    EXPECT_EQ(show_logo(), 0);
    EXPECT_EQ(platform::console_remaining_keys(), "");
    Bitmap last;
    for (int n = 1; fs::exists(dumps / dump_name(n)); ++n) last = read_bitmap(read_file(dumps / dump_name(n)));
    return last;
  }

  static std::string dump_name(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.bmp", n);
    return name;
  }

  static void expect_screen(const Bitmap& shown, const std::string& logo) {
    const platform::Kit expected = expected_screen(logo);
    ASSERT_EQ(shown.width, 640);
    ASSERT_EQ(shown.height, 480);
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) wrong += shown.at(x, y) != platform::kit_read_pixel(expected, x, y);
    EXPECT_EQ(wrong, 0);
  }
};

// Upright at x 43..598, y 59..421, the palette as the file gives it, the texts on top.
TEST_F(LogoScreenTest, PictureIsPlacedUprightWithItsTexts) {
  const std::string logo = grey_logo();
  const Bitmap shown = show(logo);
  expect_screen(shown, logo);
  EXPECT_EQ(shown.at(43, 421), (0 + 3 * 362) % 256);  // first byte of the file: bottom left
  EXPECT_EQ(shown.at(598, 59), 555 % 256);            // last byte: top right
  EXPECT_EQ(shown.palette[4 * 200 + 1], 200);  // grey entries stay grey
}

// 8-bit components become 6-bit: blue 255, green 128, red 4 is red 1, green 32, blue 63.
TEST_F(LogoScreenTest, PaletteComponentsLoseTheirLowBits) {
  std::string logo = grey_logo();
  logo.replace(54 + 4 * 7, 4, std::string{char(255), char(128), char(4), '\0'});
  const Bitmap shown = show(logo);
  EXPECT_EQ(shown.palette[4 * 7 + 0] >> 2, 63);  // blue
  EXPECT_EQ(shown.palette[4 * 7 + 1] >> 2, 32);  // green
  EXPECT_EQ(shown.palette[4 * 7 + 2] >> 2, 1);   // red
}

// A short file draws what it holds and the rest in colour 0; entries it lacks are black.
TEST_F(LogoScreenTest, ShortFileDrawsWhatItHolds) {
  const std::string whole = grey_logo();
  for (std::size_t size : {std::size_t{1078 + 1000}, std::size_t{600}, std::size_t{10}}) {
    const std::string logo = whole.substr(0, size);
    const Bitmap shown = show(logo);
    expect_screen(shown, logo);
    if (size < 1078) {
      EXPECT_EQ(shown.palette[4 * 200 + 1], 0);
    }
  }
}

// An extended key ends the screen whole: its second code is not left for the prompt, and
// the key typed after it is.
TEST_F(LogoScreenTest, ExtendedKeyIsReadWhole) {
  write_file(LOGO_FILE, grey_logo());
  platform::console_open_scripted(UP + "k");
  EXPECT_EQ(show_logo(), 0);
  EXPECT_EQ(platform::console_remaining_keys(), "k");
}

// No file, or something of that name that is not a file to read: nothing is shown and no
// key is taken (a named pipe would block the start for ever).
TEST_F(LogoScreenTest, NoFileShowsNothing) {
  auto expect_nothing = [](const char* what) {
    platform::console_open_scripted("k");
    EXPECT_EQ(show_logo(), 1) << what;
    EXPECT_EQ(platform::console_transcript(), "");
    EXPECT_EQ(platform::console_remaining_keys(), "k");
  };
  expect_nothing("no file");
  fs::create_directory(LOGO_FILE);
  expect_nothing("a folder");
  fs::remove(LOGO_FILE);
  ASSERT_EQ(mkfifo(LOGO_FILE, 0644), 0);
  expect_nothing("a named pipe");
}

// No graphics mode: the video-mode messages, a key, and back to the program.
TEST_F(LogoScreenTest, NoGraphicsModeShowsTheMessages) {
  write_file(LOGO_FILE, grey_logo());
  setenv("GFX_DISPLAY", "no-such-display", 1);
  platform::console_open_scripted("k");
  EXPECT_EQ(show_logo(), 1);
  EXPECT_EQ(platform::console_transcript().rfind("Error Initializing Requested Video Mode.\n  - ", 0), 0u);
  EXPECT_EQ(platform::console_remaining_keys(), "");
}

// The shipped picture has exactly the layout the screen reads, and shows as drawn.
TEST_F(LogoScreenTest, ShippedPictureRoundTrips) {
  ASSERT_TRUE(logo::write_logo(LOGO_FILE));
  const std::string bytes = read_file(LOGO_FILE);
  ASSERT_EQ(bytes.size(), PICTURE_BYTES);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(little32(bytes, 10), 1078u);
  EXPECT_EQ(little32(bytes, 18), 556u);
  EXPECT_EQ(little32(bytes, 22), 363u);
  EXPECT_EQ(little32(bytes, 28) & 0xFFFF, 8u);
  expect_screen(show(bytes), bytes);
}

}  // namespace
}  // namespace plotter::testing
