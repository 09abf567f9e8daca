// Text on the stroke font. The glyph grid is stretched onto the text cell so that its
// corners land on the cell's corners: grid x 0..7 covers the cell's columns 0..width-1
// and grid y 0..15 its rows 0..height-1, whatever the scale, so the pieces still join.
// Each text is kept as a run of the characters its glyphs show (text_runs.h).
#include "platform/raster/kit_text.h"

#include <cmath>
#include <utility>

#include "platform/console/cp437.h"
#include "platform/raster/kit_draw.h"
#include "platform/raster/rounding.h"
#include "platform/raster/stroke_font.h"

namespace platform {

namespace {

int cell_size(float units) { return std::max(1, static_cast<int>(std::floor(units + 0.5f))); }

int scale_coordinate(int grid, int grid_last, int cell) {
  return divide_rounded(long(grid) * (cell - 1), grid_last);
}

void draw_glyph(Kit& kit, int left, int top, std::uint8_t color, std::uint8_t code) {
  for (const Stroke& stroke : glyph_strokes(code)) {
    int px = 0, py = 0;
    for (std::size_t i = 0; i < stroke.size(); ++i) {
      const int x = left + scale_coordinate(stroke[i].x, GLYPH_GRID_WIDTH - 1, kit.cell_width);
      const int y = top + scale_coordinate(stroke[i].y, GLYPH_GRID_HEIGHT - 1, kit.cell_height);
      if (i == 0) kit_plot(kit, x, y, color);
      else kit_line(kit, px, py, x, y, color);
      px = x;
      py = y;
    }
  }
}

}  // namespace

void kit_set_text_scale(Kit& kit, float sx, float sy) {
  kit.scale_x = sx;
  kit.scale_y = sy;
  // At least one pixel: a cell of zero would leave the column and row counts undefined.
  kit.cell_width = cell_size(8 * sx);
  kit.cell_height = cell_size(16 * sy);
}

int kit_text_columns(const Kit& kit) { return kit.width / kit.cell_width; }

int kit_text_rows(const Kit& kit) { return kit.height / kit.cell_height; }

void kit_draw_text(Kit& kit, int x, int y, std::uint8_t color, const char* text) {
  TextRun run = text_run_at(kit, x, y, color);
  for (int left = x; *text != '\0'; ++text, left += kit.cell_width) {
    const auto code = static_cast<std::uint8_t>(*text);
    draw_glyph(kit, left, y, color, code);
    append_utf8(run.text, glyph_character(code));
  }
  if (!run.text.empty()) kit_record_text(kit, std::move(run));
}

}  // namespace platform
