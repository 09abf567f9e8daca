// The gfx_* operations over one kit and its display.
#include "gfx/gfx.h"

#include "platform/console/console.h"
#include "platform/raster/kit.h"
#include "platform/raster/kit_draw.h"
#include "platform/screen/kit_screen.h"
#include "platform/raster/kit_text.h"
#include "platform/raster/kit_tile.h"
#include "platform/raster/text_runs.h"
#include "platform/raster/kit_triangle.h"

namespace {

// One kit and its display for the run, made before main like any other global rather than
// on first use, so that no gfx_* call pays for a first-use check. Nothing calls gfx_* while
// globals are being made.
platform::KitScreen the_screen;

platform::KitScreen& screen() { return the_screen; }

// The kit belongs to the screen object, so what the drawing calls below change is what showing a
// page later presents.
platform::Kit& kit() { return the_screen.kit(); }

// Pairs a code from a failed mode set with its message; gfx_print_mode_error finds the row by
// comparing codes, so the order of the table does not matter.
struct ModeErrorLine {
  std::int16_t code;
  const char* line;
};

// The line printed under the mode message for each code a failed mode set returns.
constexpr ModeErrorLine MODE_ERROR_LINES[] = {
    {platform::MODE_ERROR_UNKNOWN_DISPLAY, "  - Did You Load Correct VESA Driver (TSR) ??\n"},
    {platform::MODE_ERROR_NO_DISPLAY, "  - VESA BIOS Extensions (Driver) Not Loaded !!\n"},
    {platform::MODE_ERROR_UNKNOWN_MODE, "  - Requested Video Mode Not Supported by this Card!\n"},
    {platform::MODE_ERROR_CANNOT_SHOW, "  - Mode Not an SVGA Mode Supported by this Card!\n"},
    {platform::MODE_ERROR_NO_SCREEN_SIZE, "  - VESA Driver Not Returning Mode Information!\n"},
};

// gfx_init_mode hands its mode number on untranslated, so the text mode must have the same number
// on both sides.
static_assert(GFX_MODE_TEXT == platform::KIT_MODE_TEXT);

}  // namespace

void gfx_set_program_name(const char* name) { screen().set_program_name(name); }

void gfx_use_no_display() { screen().use_no_display(); }

// The result comes back unchanged, and a code other than 0 can go straight to
// gfx_print_mode_error.
std::int16_t gfx_init_mode(std::int16_t mode) { return screen().set_mode(mode); }

// Only the low eight bits of the index count, so 256 selects colour 0 and -1 selects colour 255.
void gfx_set_color(std::int16_t index) {
  platform::kit_set_color(kit(), static_cast<std::uint8_t>(index));
}

void gfx_move_to(std::int16_t x, std::int16_t y) { platform::kit_move_to(kit(), x, y); }

void gfx_line_to(std::int16_t x, std::int16_t y) { platform::kit_line_to(kit(), x, y); }

void gfx_write_pixel(std::int16_t x, std::int16_t y) { platform::kit_write_pixel(kit(), x, y); }

std::uint8_t gfx_read_pixel(std::int16_t x, std::int16_t y) {
  return platform::kit_read_pixel(kit(), x, y);
}

// The caller gets a pointer to the draw page's pixels and must not free it.
const std::uint8_t* gfx_draw_page_pixels() { return platform::kit_draw_pixels(kit()).data(); }

void gfx_fill_rect_to(std::int16_t x, std::int16_t y) { platform::kit_fill_rect_to(kit(), x, y); }

void gfx_fill_triangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                       std::int16_t x3, std::int16_t y3) {
  platform::kit_fill_triangle(kit(), x1, y1, x2, y2, x3, y3);
}

// The tile brings its own fill and edge colours, and the band limits the rows it may touch, so
// nothing here sets the kit's colour or position first.
void gfx_paint_tile(const GfxTile& t, GfxBand band) {
  // The shape is converted by its number below. Comparing the last names catches a shape added on
  // one side only; the order of the earlier ones is not checked, so both lists must be kept in the
  // same order.
  static_assert(int(GfxTileShape::Closing) == int(platform::TileShape::Closing));
  // The tile's fields are passed by position, corners a to d first, then fill, edge and shape, so
  // their order must match the platform's tile.
  platform::band_paint_tile(platform::kit_band(kit(), band.top, band.bottom),
                            {t.ax, t.ay, t.bx, t.by, t.cx, t.cy, t.dx, t.dy, t.fill, t.edge,
                             static_cast<platform::TileShape>(t.shape)});
}

// The two colours stay 16 bits wide here, unlike the single colour of the other calls, which is
// cut to eight.
void gfx_shaded_hline(std::int16_t x1, std::int16_t c1, std::int16_t x2, std::int16_t c2,
                      std::int16_t y) {
  platform::kit_shaded_hline(kit(), x1, c1, x2, c2, y);
}

void gfx_set_text_scale(float sx, float sy) { platform::kit_set_text_scale(kit(), sx, sy); }

void gfx_draw_text(std::int16_t x, std::int16_t y, std::int16_t color, const char* text) {
  platform::kit_draw_text(kit(), x, y, static_cast<std::uint8_t>(color), text);
}

// The reversed block is passed field by field in the order column, row, width, height; left out by
// the caller, it has width and height 0 and so covers no cell.
void gfx_attach_text_cells(std::int16_t x, std::int16_t y, std::int16_t color, const char* rows,
                           GfxCellBlock reversed) {
  platform::kit_attach_text_cells(kit(), x, y, static_cast<std::uint8_t>(color), rows,
                                  {reversed.column, reversed.row, reversed.width, reversed.height});
}

void gfx_set_palette_entry(std::int16_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  platform::kit_set_palette_entry(kit(), static_cast<std::uint8_t>(index), r, g, b);
}

// Reads the kit's stored palette, not the display. The cast keeps the index within 0 to 255, so -1
// reads entry 255.
void gfx_get_palette_entry(std::int16_t index, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
  const platform::Rgb6& c = kit().palette[static_cast<std::uint8_t>(index)];
  r = c.r;
  g = c.g;
  b = c.b;
}

// Choosing the draw page concerns the kit alone, while gfx_show_page goes through the screen
// because it involves the display. The two are set apart, so one page can be drawn while the other
// is shown.
void gfx_set_draw_page(std::int16_t page) { platform::kit_set_draw_page(kit(), page); }

void gfx_show_page(std::int16_t page) { screen().show_page(page); }

void gfx_wait_vsync() { screen().wait_retrace(); }

void gfx_report_clicks() { screen().report_clicks(); }

// The screen reports into local ints first, so x and y keep their old values when there is no
// click to return.
bool gfx_click_position(std::int16_t& x, std::int16_t& y) {
  int px = 0, py = 0;
  if (!screen().click_position(px, py)) return false;
  x = static_cast<std::int16_t>(px);
  y = static_cast<std::int16_t>(py);
  return true;
}

// Answers for the mode asked about without setting it, so it does not use the current kit.
bool gfx_mode_size(std::int16_t mode, int& width, int& height) {
  return platform::kit_mode_size(mode, width, height);
}

// These metrics are read from the kit at each call, so a caller that keeps one must read it again
// after a mode set or, for the text metrics, a change of text scale.
std::int16_t gfx_screen_width() { return static_cast<std::int16_t>(kit().width); }
std::int16_t gfx_screen_height() { return static_cast<std::int16_t>(kit().height); }
std::int16_t gfx_cell_width() { return static_cast<std::int16_t>(kit().cell_width); }
std::int16_t gfx_cell_height() { return static_cast<std::int16_t>(kit().cell_height); }
std::int16_t gfx_text_columns() { return static_cast<std::int16_t>(platform::kit_text_columns(kit())); }
std::int16_t gfx_text_rows() { return static_cast<std::int16_t>(platform::kit_text_rows(kit())); }

// Prints from the general to the particular: the headline, the line for the code, then the
// display's own reason. A code without a row in the table adds no line of its own.
void gfx_print_mode_error(std::int16_t code, bool exclaim) {
  platform::console_print(exclaim ? "Error Initializing Requested Video Mode!\n"
                                  : "Error Initializing Requested Video Mode.\n");
  for (const ModeErrorLine& row : MODE_ERROR_LINES)
    if (row.code == code) platform::console_print(row.line);
  // What this machine lacks, at once: in a terminal standard error shows only after the exit.
  const std::string& why = screen().display_failure();
  // The reason is empty when the display has nothing to add, and then no bare dash is printed.
  if (!why.empty()) platform::console_printf("  - %s\n", why.c_str());
}
