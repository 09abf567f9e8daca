/*
 * Checks how single keys change the plot settings and what the window functions draw on the page.
 * The fixture's window works on the same settings object that the tests write and read, so a table
 * row prepares it, sends one key and then looks at the result. Key handling and range correction
 * are tested apart: act_on_window_key may leave a value out of range, and
 * correct_settings_after_key pulls it back and reports whether the key is cancelled. Tests that
 * read pixels first paint or clear the page, so that older drawing cannot decide the result.
 */
#include "plotter/window/hot_keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "plotter/scene/tile_painter.h"
#include "plotter/scene/picture_overlays.h"
#include "plotter/settings/plot_settings.h"
#include "tests/plotter_scene/render_fixture.h"

namespace plotter {
namespace {

// The sizes are written by hand and must agree with rows: one row of three characters gives width
// 3 and height 1.
typeset::OutputBox formula_box() {
  typeset::OutputBox box;
  box.rows = {"x+1"};
  box.width = 3;
  box.height = 1;
  return box;
}

class KeysTest : public testing::WindowTest {
 protected:
  typeset::OutputBox box = formula_box();
  // Keeps the address of box, so box has to stay declared above it: members are built in
  // declaration order and destroyed in reverse.
  WindowState window{settings, view, nullptr, &box, 0, &REAL_PAINTER, false, {}};
};

TEST_F(KeysTest, EachKeyChangesItsSetting) {
  // before prepares freshly reset settings, and after is evaluated once the key has been handled,
  // so it sees the changed values.
  struct Case {
    const char* name;
    int key;
    std::function<void()> before;
    KeyAction action;
    std::function<bool()> after;
  };
  auto none = [&] {};
  // Hidden surfaces with the default style 0 count as lit, where M and m have no effect; gray
  // picks style 5, where they do.
  auto filled = [&] { settings.hide = 1; };
  auto gray = [&] { settings.hide = 1; settings.style = 5; };
  // The expected values are one step from the defaults: pitch 20 moves by 0.25, yaw 30 and roll 50
  // by 1, and M halves the multiplier while m doubles it. With hide on, the style runs from 0 to 7
  // and wraps at both ends. Switching f or e off needs a new picture to uncover what lay beneath,
  // while switching them on returns Nothing. The '-' row expects 19.75, below the lowest allowed
  // pitch, because the key itself does not clamp.
  const Case cases[] = {
      {"+", '+', none, KeyAction::NewPicture, [&] { return settings.eyePitch == 20.25; }},
      {"-", '-', none, KeyAction::NewPicture, [&] { return settings.eyePitch == 19.75; }},
      {"3", '3', none, KeyAction::NewPicture, [&] { return settings.eyeYaw == 31; }},
      {"9", '9', none, KeyAction::NewPicture, [&] { return settings.eyeYaw == 29; }},
      {"1", '1', none, KeyAction::NewPicture, [&] { return settings.eyeRoll == 51; }},
      {"7", '7', none, KeyAction::NewPicture, [&] { return settings.eyeRoll == 49; }},
      {"8", '8', none, KeyAction::NewPicture, [&] { return settings.yCenter == 1; }},
      {"2", '2', none, KeyAction::NewPicture, [&] { return settings.yCenter == -1; }},
      {"M gray", 'M', gray, KeyAction::NewPicture, [&] { return settings.multiplier == 0.5; }},
      {"m gray 2", 'm', [&] { settings.hide = 1; settings.style = 7; }, KeyAction::NewPicture,
       [&] { return settings.multiplier == 2; }},
      {"M lit", 'M', filled, KeyAction::Nothing, [&] { return settings.multiplier == 1; }},
      {"t at 7", 't', [&] { settings.hide = 1; settings.style = 7; }, KeyAction::NewPicture,
       [&] { return settings.style == 0; }},
      {"T at 0", 'T', filled, KeyAction::NewPicture, [&] { return settings.style == 7; }},
      {"t wireframe", 't', none, KeyAction::Nothing, [&] { return settings.style == 0; }},
      {"T wireframe", 'T', none, KeyAction::Nothing, [&] { return settings.style == 0; }},
      {"h", 'h', none, KeyAction::NewPicture, [&] { return settings.hide == 1; }},
      {"s", 's', none, KeyAction::NewPicture, [&] { return settings.shadow == 1; }},
      {"s gray", 's', gray, KeyAction::Nothing, [&] { return settings.shadow == 0; }},
      {"i", 'i', none, KeyAction::Nothing, [&] { return settings.onScreenInfos == 0; }},
      {"f off", 'f', none, KeyAction::NewPicture, [&] { return settings.onScreenFunction == 0; }},
      {"f on", 'f', [&] { settings.onScreenFunction = 0; }, KeyAction::Nothing,
       [&] { return settings.onScreenFunction == 1; }},
      {"e off", 'e', none, KeyAction::NewPicture, [&] { return settings.onScreenSettings == 0; }},
      {"e on", 'e', [&] { settings.onScreenSettings = 0; }, KeyAction::Nothing,
       [&] { return settings.onScreenSettings == 1; }},
      {"c without box", 'c', [&] { settings.onScreenFunction = 0; }, KeyAction::Nothing,
       [&] { return true; }},
      {"q", 'q', none, KeyAction::Leave, [&] { return true; }},
      {"Q", 'Q', none, KeyAction::Nothing, [&] { return true; }},
      {"x", 'x', none, KeyAction::Nothing, [&] { return true; }},
  };
  for (const Case& c : cases) {
    // All rows share one settings object, so without this reset the toggles and steps of earlier
    // rows would add up.
    settings = default_settings();
    c.before();
    EXPECT_EQ(act_on_window_key(c.key, window), c.action) << c.name;
    EXPECT_TRUE(c.after()) << c.name;
  }
}

TEST_F(KeysTest, CorrectionsCancelTheKey) {
  struct Case { const char* name; std::function<void()> set; bool cancels; std::function<bool()> after; };
  // The limits shown are yaw 10 to 80, roll 1 to 179, pitch from 20 and multiplier 0.125 to 8. A
  // value beyond them is set to the nearest limit and cancels the key: yaw 81 becomes 80 and the
  // call returns true. xCenter differs, as it goes back to 0 without cancelling.
  const Case cases[] = {
      {"in range", [&] {}, false, [&] { return true; }},
      {"yaw 81", [&] { settings.eyeYaw = 81; }, true, [&] { return settings.eyeYaw == 80; }},
      {"yaw 9", [&] { settings.eyeYaw = 9; }, true, [&] { return settings.eyeYaw == 10; }},
      {"roll 180", [&] { settings.eyeRoll = 180; }, true, [&] { return settings.eyeRoll == 179; }},
      {"roll 0", [&] { settings.eyeRoll = 0; }, true, [&] { return settings.eyeRoll == 1; }},
      {"pitch", [&] { settings.eyePitch = 19.75; }, true, [&] { return settings.eyePitch == 20; }},
      {"multiplier 0", [&] { settings.multiplier = 0; }, true,
       [&] { return settings.multiplier == 0.125; }},
      {"multiplier 16", [&] { settings.multiplier = 16; }, true,
       [&] { return settings.multiplier == 8; }},
      {"xCenter", [&] { settings.xCenter = 40; }, false, [&] { return settings.xCenter == 0; }},
  };
  for (const Case& c : cases) {
    settings = default_settings();
    c.set();
    EXPECT_EQ(correct_settings_after_key(settings, view), c.cancels) << c.name;
    EXPECT_TRUE(c.after()) << c.name;
  }
}

// The wireframe, and a style below the table, start from the background colour.
TEST_F(KeysTest, TileColourFollowsTheStyle) {
  struct Case { std::int16_t style; bool background; };
  // Style 9 lies above the 0 to 7 that the t key cycles through, yet it is expected to give the
  // tile colour; only the negative side falls back to the background.
  for (const Case& c : {Case{0, true}, Case{2, false}, Case{7, false}, Case{-1, true}, Case{9, false}}) {
    settings.style = c.style;
    EXPECT_EQ(first_colours(settings).tile, c.background ? settings.colorBack : settings.colorTiles) << c.style;
  }
}

TEST_F(KeysTest, HidingTheBandLeavesATitleBar) {
  // Colour 3 marks the whole page, so any row the key leaves alone can be recognised afterwards.
  gfx_set_color(3);
  gfx_move_to(0, 0);
  gfx_fill_rect_to(view.screenWidth - 1, view.screenHeight - 1);
  act_on_window_key('i', window);
  // The edges are inclusive: with a cellHeight of 16, rows 0 to 16 are blue, rows 17 to bandHeight
  // have the background colour, and the picture starts at bandHeight + 1.
  EXPECT_EQ(gfx_read_pixel(0, 0), COLOR_BAND_BLUE);
  EXPECT_EQ(gfx_read_pixel(0, view.cellHeight), COLOR_BAND_BLUE);
  EXPECT_EQ(gfx_read_pixel(0, view.cellHeight + 1), settings.colorBack);
  EXPECT_EQ(gfx_read_pixel(view.screenWidth - 1, view.bandHeight), settings.colorBack);
  EXPECT_EQ(gfx_read_pixel(0, view.bandHeight + 1), 3);  // the picture below is kept
}

// True when the text cell at (column, row) holds white text pixels.
bool cell_has_text(const ViewGeometry& view, int column, int row) {
  // Columns and rows count from 0. With cells of 8 by 16 pixels, cell (2, 1) covers x 16 to 23 and
  // y 16 to 31.
  for (int y = row * view.cellHeight; y < (row + 1) * view.cellHeight; ++y)
    for (int x = column * view.cellWidth; x < (column + 1) * view.cellWidth; ++x)
      if (gfx_read_pixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) == COLOR_WHITE)
        return true;
  return false;
}

TEST_F(KeysTest, SettingsLineShowsShadowHideAndStyle) {
  settings.shadow = 0;
  settings.hide = 1;
  settings.style = 6;
  // cell_has_text reports any white pixel, so the page must be empty before the line is drawn.
  clear_page(settings, view);
  draw_settings_line(settings, view);
  // On a page of 100 by 37 cells this is column 83, row 35. From there the line reads: blank for
  // the missing S, H, blank, the five cells of "Lit 2", blank.
  int column = view.textColumns - 17, row = view.textRows - 2;
  EXPECT_FALSE(cell_has_text(view, column, row));     // no S
  EXPECT_TRUE(cell_has_text(view, column + 1, row));  // H
  EXPECT_FALSE(cell_has_text(view, column + 2, row));
  for (int n = 0; n < 5; ++n)
    EXPECT_EQ(cell_has_text(view, column + 3 + n, row), n != 3) << n;  // "Lit 2"
  EXPECT_FALSE(cell_has_text(view, column + 8, row));
}

TEST_F(KeysTest, MandelbrotFillsThePage) {
  for (int key : {KEY_MANDELBROT, KEY_MANDELBROT_PLAIN}) {
    // Cleared for each key, so the second one cannot pass on pixels left by the first.
    clear_page(settings, view);
    EXPECT_EQ(act_on_window_key(key, window), KeyAction::Nothing) << key;
    // The two points fit steps of 1.5 / 400 across and 1.5 / 300 down, which lead from -2 - 1.5i
    // at the corner to -0.5 at (400, 300).
    EXPECT_EQ(gfx_read_pixel(0, 0), 2) << key;      // c = -2 - 1.5i escapes at once
    EXPECT_EQ(gfx_read_pixel(400, 300), 0) << key;  // c = -0.5 never escapes
  }
}

}  // namespace
}  // namespace plotter
