/*
 * Checks the gfx calls by their visible results: the text printed for each mode error, then one
 * session that sets a mode, draws, reads back and returns to text. The session is a chain, since
 * each check relies on the mode, scale, draw page and colour set before it.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "gfx/gfx.h"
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
    // Emptied so that the second comparison sees only the second call's text, whose header ends in
    // "!" instead of ".".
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
  // Columns and rows come from the whole-pixel cell: 1024 / 10 = 102 and 768 / 20 = 38, remainders
  // dropped.
  EXPECT_EQ(gfx_text_columns(), 102);
  EXPECT_EQ(gfx_text_rows(), 38);

  gfx_set_color(143);
  // The line starts left of the page, so the part from x = 0 on must still be drawn.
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

}  // namespace
