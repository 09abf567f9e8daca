#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "gfx/gfx.h"
#include "gfx/thread_pages.h"
#include "tests/tools/console_testing.h"

namespace {

TEST(GfxModeError, HeaderAndTheLineOfEachCode) {
  const struct {
    std::int16_t code;
    const char* line;
  } codes[] = {
      {1, "  - Did You Load Correct VESA Driver (TSR) ??\n"},
      {2, "  - VESA BIOS Extensions (Driver) Not Loaded !!\n"},
      {3, "  - Requested Video Mode Not Supported by this Card!\n"},
      {4, "  - Mode Not an SVGA Mode Supported by this Card!\n"},
      {5, "  - VESA Driver Not Returning Mode Information!\n"},
  };
  for (const auto& c : codes) {
    platform::console_open_scripted("");
    gfx_print_mode_error(c.code, false);
    EXPECT_EQ(platform::console_transcript(),
              std::string("Error Initializing Requested Video Mode.\n") + c.line);
    platform::console_clear_transcript();
    gfx_print_mode_error(c.code, true);
    EXPECT_EQ(platform::console_transcript(),
              std::string("Error Initializing Requested Video Mode!\n") + c.line);
  }
}

TEST(Gfx, OperationsReachTheKitWithNoDisplay) {
  platform::console_open_scripted("");
  setenv("GFX_DISPLAY", "none", 1);
  gfx_set_program_name("test");
  ASSERT_EQ(gfx_init_mode(GFX_MODE_1024), 0);
  EXPECT_EQ(gfx_screen_width(), 1024);
  EXPECT_EQ(gfx_screen_height(), 768);
  gfx_set_text_scale(1.28f, 1.28f);
  EXPECT_EQ(gfx_cell_width(), 10);
  EXPECT_EQ(gfx_cell_height(), 20);
  EXPECT_EQ(gfx_text_columns(), 102);
  EXPECT_EQ(gfx_text_rows(), 38);

  gfx_set_color(143);
  gfx_move_to(-3, 2);
  gfx_line_to(5, 2);
  EXPECT_EQ(gfx_read_pixel(0, 2), 143);
  gfx_set_draw_page(1);
  EXPECT_EQ(gfx_read_pixel(0, 2), 0);
  gfx_draw_text(0, 0, 15, "`");
  EXPECT_EQ(gfx_read_pixel(9, 9), 15);  // the bar, stretched over a 10 x 20 cell
  gfx_show_page(1);
  gfx_wait_vsync();

  std::uint8_t r = 0, g = 0, b = 0;
  gfx_set_palette_entry(143, 0, 0, 63);
  gfx_get_palette_entry(143, r, g, b);
  EXPECT_EQ(r + g, 0);
  EXPECT_EQ(b, 63);

  EXPECT_EQ(gfx_init_mode(0x104), 3);
  EXPECT_EQ(gfx_init_mode(GFX_MODE_TEXT), 0);
  EXPECT_EQ(gfx_screen_width(), 0);
  gfx_write_pixel(0, 0);  // harmless in the text mode
  EXPECT_EQ(gfx_read_pixel(0, 0), 0);
}

// Threads drawing at once on pages of their own start from the screen's pages and palette,
// each sees only its own drawing, and the screen keeps what it had.
TEST(Gfx, ThreadPagesAreEachThreadsOwn) {
  platform::console_open_scripted("");
  setenv("GFX_DISPLAY", "none", 1);
  ASSERT_EQ(gfx_init_mode(GFX_MODE_640), 0);
  gfx_set_color(7);
  gfx_write_pixel(1, 1);
  gfx_set_palette_entry(200, 1, 2, 3);
  std::vector<std::thread> threads;
  std::vector<int> seen(4, -1);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, &seen] {
      const ThreadPages own;
      std::uint8_t r = 0, g = 0, b = 0;
      gfx_get_palette_entry(200, r, g, b);
      const bool started_as_screen = gfx_read_pixel(1, 1) == 7 && r == 1 && g == 2 && b == 3;
      gfx_set_palette_entry(200, 0, 0, 0);
      for (int k = 0; k < 2000; ++k) {
        gfx_set_color(static_cast<std::int16_t>(20 + t));
        gfx_move_to(0, 10);
        gfx_line_to(100, 10);
      }
      gfx_show_page(0);
      seen[static_cast<std::size_t>(t)] = started_as_screen ? gfx_read_pixel(50, 10) : -2;
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(seen, (std::vector<int>{20, 21, 22, 23}));
  EXPECT_EQ(gfx_read_pixel(50, 10), 0);
  EXPECT_EQ(gfx_read_pixel(1, 1), 7);
  std::uint8_t r = 0, g = 0, b = 0;
  gfx_get_palette_entry(200, r, g, b);
  EXPECT_EQ(r + g + b, 6);
  gfx_init_mode(GFX_MODE_TEXT);
}

}  // namespace
