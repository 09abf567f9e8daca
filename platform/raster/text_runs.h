#pragma once
// The text on each page, kept beside its pixels for a display that shows the page in
// terminal characters and writes the text over its picture as text. A run is the text of
// one kit_draw_text, or the part of a row of a block of text cells that shares one look.
// Runs never change a pixel. A run goes when later text overlaps it (so a shadow under its
// text leaves one run) and when a filled rectangle covers it; a mode set clears them all.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Kit;

struct TextRun {
  int x = 0, y = 0;          // page pixel of the top-left corner of its block's first cell
  int column = 0, line = 0;  // its first cell, counted in cells right of and below (x, y)
  int cell_width = 8, cell_height = 16;  // page pixels of one cell
  std::uint8_t color = 15;
  bool reverse = false;
  std::string text;  // UTF-8, one character a cell
};

// Columns column .. column + width - 1 of rows row .. row + height - 1.
struct CellBlock {
  int column = 0, row = 0, width = 0, height = 0;
};

// The page pixels a run covers: left <= x < right, top <= y < bottom.
struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;
};
PixelBox run_box(const TextRun& run);
PixelBox on_page(const PixelBox& box, const Kit& kit);  // cut to the page, maybe empty

std::size_t utf8_length(std::string_view text);  // in characters
// The byte where character number `characters` (from 0) starts, or the text's size.
std::size_t utf8_offset(std::string_view text, std::size_t characters);

// A run with no text yet, at (x, y) in the kit's text cell size.
TextRun text_run_at(const Kit& kit, int x, int y, std::uint8_t color);
// Kept for the draw page.
void kit_record_text(Kit& kit, TextRun run);
// Rows of cells (UTF-8 lines, one character a cell) whose first cell has its top-left
// corner at (x, y) in the current text cell size; a terminal writes them one below the
// other, whatever its cell size, with the reversed block in reverse video.
void kit_attach_text_cells(Kit& kit, int x, int y, std::uint8_t color, std::string_view rows,
                           const CellBlock& reversed);
// A fill of the draw page from (left, top) to (right, bottom), both included, already clipped.
void kit_drop_covered_text(Kit& kit, int left, int top, int right, int bottom);

const std::vector<TextRun>& kit_shown_text(const Kit& kit);

}  // namespace platform
