// Shows a font sheet and the primitives on a graphics screen, then reports the keys it
// gets until q (or the window is closed, which types Esc then q), and goes back to text.
// kit_demo [mode in hex]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gfx/gfx.h"
#include "platform/console/console.h"

namespace {

// The scale stays set after the return. It is set before gfx_cell_height() is read, so line
// spacing follows it; the three lines hold codes 32-63, 64-95 and 96-127.
void font_sheet(int top, float scale) {
  gfx_set_text_scale(scale, scale);
  for (int line = 0; line < 3; ++line) {
    std::string text;
    for (int code = 32 + 32 * line; code < 64 + 32 * line; ++code) text += char(code);
    gfx_draw_text(8, top + line * gfx_cell_height(), 15, text.c_str());
  }
}

void primitives(int top) {
  // Undoes the 1.6 scale the last font sheet left behind.
  gfx_set_text_scale(1, 1);
  gfx_set_color(40);
  // The two triangles share the diagonal from (90, top) to (10, top + 60) and together fill one
  // rectangle.
  gfx_fill_triangle(10, top, 10, top + 60, 90, top);
  gfx_set_color(44);
  gfx_fill_triangle(10, top + 60, 90, top, 90, top + 60);
  gfx_set_color(15);
  gfx_move_to(110, top);
  gfx_line_to(190, top + 60);
  gfx_line_to(110, top + 60);
  gfx_line_to(110, top);
  gfx_set_color(1);
  gfx_move_to(210, top);
  gfx_fill_rect_to(290, top + 60);
  for (int y = 0; y < 61; ++y) gfx_shaded_hline(310, 16, 470, 31, top + y);
  // Colours 32 to 247, 24 to a row: i = 25 is colour 57 at x 496, top + 7. The last column ends at
  // x 633, inside a 640-pixel page.
  for (int i = 0; i < 216; ++i) {
    gfx_set_color(32 + i);
    gfx_move_to(490 + (i % 24) * 6, top + (i / 24) * 7);
    gfx_fill_rect_to(495 + (i % 24) * 6, top + 5 + (i / 24) * 7);
  }
  // The font shows ` as a horizontal bar and ! as a radical sign, so these two lines, 16 pixels
  // apart, form one root.
  gfx_draw_text(8, top + 70, 15, "Radical:  \"````  ; tall brackets { } over _ _ and } ~ below");
  gfx_draw_text(8, top + 86, 15, "         !a+b     ");
}

}  // namespace

int main(int argc, char** argv) {
  // Read as hex without a prefix: "101" gives 0x101, and text with no hex digits gives 0.
  const std::int16_t mode = argc > 1 ? std::int16_t(std::strtol(argv[1], nullptr, 16)) : GFX_MODE_800;
  platform::console_open("kit_demo");
  gfx_set_program_name("kit_demo");
  const std::int16_t code = gfx_init_mode(mode);
  if (code != 0) {
    gfx_print_mode_error(code, false);
    // Holds the message on screen until a key comes.
    platform::console_getch();
    platform::console_close();
    return 1;
  }
  font_sheet(8, 1.0f);
  font_sheet(64, 0.8f);
  font_sheet(112, 1.6f);
  primitives(220);
  gfx_draw_text(8, gfx_screen_height() - 20, 14, "Keys are listed in text mode; press q here to leave.");
  gfx_show_page(0);
  std::string keys;
  // The q itself is not recorded; a then q leaves "97 ".
  for (int key = platform::console_getch(); key != 'q'; key = platform::console_getch()) {
    keys += std::to_string(key) + " ";
  }
  gfx_init_mode(GFX_MODE_TEXT);
  platform::console_printf("Keys before q: %s\nPress a key to end.\n", keys.c_str());
  platform::console_getch();
  platform::console_close();
  return 0;
}
