#pragma once
// The graphics operations both programs draw with: 256-colour modes with two pages,
// a palette of 6-bit components, a current colour and position, and a stroke font.
#include <cstdint>

// The modes the kit knows; their sizes are the kit's, read by gfx_mode_size.
constexpr std::int16_t GFX_MODE_TEXT = 3;
constexpr std::int16_t GFX_MODE_640 = 0x101;
constexpr std::int16_t GFX_MODE_800 = 0x103;
constexpr std::int16_t GFX_MODE_1024 = 0x105;
constexpr std::int16_t GFX_MODE_1280 = 0x107;

// Window title and display choice use this name; call before the first mode set.
void gfx_set_program_name(const char* name);

// Pages are drawn but shown nowhere, whatever GFX_DISPLAY says: for pictures that go to
// a file. Call before the first mode set.
void gfx_use_no_display();

// 0, or an error code 1 to 5. Then page 0 drawn and shown, default palette, text scale 1.
std::int16_t gfx_init_mode(std::int16_t mode);
void gfx_set_color(std::int16_t index);
void gfx_move_to(std::int16_t x, std::int16_t y);
void gfx_line_to(std::int16_t x, std::int16_t y);
void gfx_write_pixel(std::int16_t x, std::int16_t y);
std::uint8_t gfx_read_pixel(std::int16_t x, std::int16_t y);
// The draw page as gfx_read_pixel reads it, gfx_screen_height() rows of gfx_screen_width()
// indexes, top row first: a whole page for a file without a call per pixel. Valid until
// the next mode set.
const std::uint8_t* gfx_draw_page_pixels();
void gfx_fill_rect_to(std::int16_t x, std::int16_t y);
void gfx_fill_triangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                       std::int16_t x3, std::int16_t y3);
// One tile of a surface: the triangles a-b-d and a-c-d, their edges, or the closing edge c-d
// of a row of tiles, the pixels of the single calls it stands for (kit_tile.h), in one call.
enum class GfxTileShape : std::uint8_t { Edged, Filled, Wire, Closing };
struct GfxTile {
  std::int16_t ax, ay, bx, by, cx, cy, dx, dy;
  std::uint8_t fill, edge;
  GfxTileShape shape;
};
// Rows top to bottom of the draw page: a tile painted through a band touches no other row,
// and leaves the current colour and position alone, so threads can paint bands side by side.
struct GfxBand {
  std::int16_t top, bottom;
};
inline constexpr GfxBand GFX_WHOLE_PAGE{0, INT16_MAX};
void gfx_paint_tile(const GfxTile& tile, GfxBand band);
void gfx_shaded_hline(std::int16_t x1, std::int16_t c1, std::int16_t x2, std::int16_t c2,
                      std::int16_t y);
void gfx_set_text_scale(float sx, float sy);
void gfx_draw_text(std::int16_t x, std::int16_t y, std::int16_t color, const char* text);

// Columns column .. column + width - 1 of rows row .. row + height - 1 of a block of cells.
struct GfxCellBlock {
  std::int16_t column = 0, row = 0, width = 0, height = 0;
};
// Rows of text cells (UTF-8 lines, one character a cell) whose first cell has its top-left
// corner at (x, y), for a display that shows the page in terminal characters: it writes
// them one below the other over its picture, the reversed block in reverse video, in place
// of the text drawn where they lie. No pixel changes; the pixel displays show the page.
void gfx_attach_text_cells(std::int16_t x, std::int16_t y, std::int16_t color, const char* rows,
                           GfxCellBlock reversed = {});
void gfx_set_palette_entry(std::int16_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b);
void gfx_get_palette_entry(std::int16_t index, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);
void gfx_set_draw_page(std::int16_t page);
void gfx_show_page(std::int16_t page);
void gfx_wait_vsync();

// Clicks on the page, from now until the next mode set: each comes to console_getch as 0
// then KEY_CLICK (platform/base/dos_keys.h); other screens never see them.
void gfx_report_clicks();
// The page pixel of the last click read; false when none came since gfx_report_clicks.
bool gfx_click_position(std::int16_t& x, std::int16_t& y);

// Pixel size of a mode, false for a mode the kit does not know.
bool gfx_mode_size(std::int16_t mode, int& width, int& height);

// Metrics of the current mode and text scale.
std::int16_t gfx_screen_width();
std::int16_t gfx_screen_height();
std::int16_t gfx_cell_width();
std::int16_t gfx_cell_height();
std::int16_t gfx_text_columns();
std::int16_t gfx_text_rows();

// "Error Initializing Requested Video Mode." (with "!" when exclaim), the code's line and,
// when the last mode set found no display, why, on the console's standard output.
void gfx_print_mode_error(std::int16_t code, bool exclaim);
