/*
 * Lays a dotted backdrop over a block of text cells and then writes the box's rows on it. The
 * backdrop step also settles how much fits on the screen, and the text step takes over that size.
 */
#include "typeset/formula_panel.h"

#include "gfx/gfx.h"
#include "typeset/box_rows.h"

namespace typeset {

void draw_stipple_panel(std::int16_t column, std::int16_t row, std::int16_t& width,
                        std::int16_t& height) {
  const int last_column = gfx_text_columns() - 1;
  const int last_row = gfx_text_rows() - 1;
  // On a screen of 100 text columns, a panel at column 90 with width 20 is cut to 9.
  if (column + width > last_column) width = static_cast<std::int16_t>(last_column - column);
  if (row + height > last_row) height = static_cast<std::int16_t>(last_row - row);

  const int cw = gfx_cell_width(), ch = gfx_cell_height();
  gfx_set_color(COLOR_STIPPLE);
  gfx_move_to(static_cast<std::int16_t>(column * cw), static_cast<std::int16_t>(row * ch));
  const int right_end = (column + width) * cw + 3;
  const int bottom_end = (row + height) * ch + 1;
  // Each two-by-two square gets its two diagonal pixels; the other two keep what was there.
  for (int py = row * ch; py < bottom_end; py += 2) {
    for (int px = column * cw; px < right_end; px += 2) {
      gfx_write_pixel(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py));
      gfx_write_pixel(static_cast<std::int16_t>(px + 1), static_cast<std::int16_t>(py + 1));
    }
  }
}

void draw_formula_panel(const OutputBox& box, std::int16_t column, std::int16_t row) {
  std::int16_t width = box.width;
  std::int16_t height = box.height;
  // Changes width and height, so it has to run before the rows are drawn.
  draw_stipple_panel(column, row, width, height);
  draw_box_rows(box, column, row, width, height);
}

}  // namespace typeset
