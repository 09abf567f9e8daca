/*
 * Draws the rows of a box as pixel text and gathers the same clipped rows into one string of
 * lines. That string is attached over the same area once the last row is drawn, so both forms show
 * the same characters.
 */
#include "typeset/box_rows.h"

#include <algorithm>
#include <string>

#include "gfx/gfx.h"
#include "typeset/output_box_text.h"

namespace typeset {

void draw_box_rows(const OutputBox& box, std::int16_t column, std::int16_t row, std::int16_t width,
                   std::int16_t height, const OutputNode* reversed) {
  // Must come before substr: a negative width would turn into a huge length and let the whole row
  // through.
  if (width <= 0) return;
  const int rows = std::min<int>(height, static_cast<int>(box.rows.size()));
  const int x = column * gfx_cell_width();
  std::string cells;
  for (int i = 0; i < rows; ++i) {
    const std::string visible = box.rows[static_cast<std::size_t>(i)].substr(0, width);
    const int y = (row + i) * gfx_cell_height();
    gfx_draw_text(static_cast<std::int16_t>(x + 2), static_cast<std::int16_t>(y), COLOR_SHADOW,
                  visible.c_str());
    gfx_draw_text(static_cast<std::int16_t>(x + 2), static_cast<std::int16_t>(y + 1), COLOR_SHADOW,
                  visible.c_str());
    // Drawn last so that the light text covers the shadow.
    gfx_draw_text(static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y), COLOR_TEXT,
                  visible.c_str());
    cells += output_cells_text(visible) + '\n';
  }
  GfxCellBlock block;
  // Relative to the box, not the screen.
  if (reversed) block = {reversed->box_col, reversed->box_row, reversed->width, reversed->height};
  gfx_attach_text_cells(static_cast<std::int16_t>(x), static_cast<std::int16_t>(row * gfx_cell_height()),
                        COLOR_TEXT, cells.c_str(), block);
}

}  // namespace typeset
