#pragma once
// The text of the shown page (text_runs.h) written as terminal characters over a picture
// of symbols that fills columns 0 .. picture_columns - 1 and rows 0 .. picture_rows - 1.
// A run starts in the cell that holds the middle of its first page cell and takes one
// terminal cell a character, so a text stays whole whatever the two cell sizes; the rows of
// a block of text cells stay one below the other. A run never lands on or above the row of
// a run drawn higher on the page that it shares columns with: it moves down, to the
// picture's last row at most. What passes the terminal's right edge, and the rows of a
// block below the picture, are left out.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/kit.h"

namespace platform {

struct TextGrid {
  int picture_columns = 0, picture_rows = 0, terminal_columns = 0;
};

struct PlacedText {
  int column = 0, row = 0;  // the terminal's, from 0
  std::string text;
  // Palette indexes: the run's colour, on the colour its box shows most besides.
  std::uint8_t color = 15, background = 0;
  bool reverse = false;
  PixelBox box;        // the page pixels of the run
  int cell_width = 8;  // page pixels of one of its characters
};

// In the order they are to be written: a later text covers an earlier one.
std::vector<PlacedText> place_text(const Kit& kit, const TextGrid& grid);

// Each placed text's box filled with its background in rgb, the shown page as 8-bit
// red, green, blue: the picture under the characters keeps no pieces of their glyphs.
void cover_placed_text(const std::vector<PlacedText>& texts, const Kit& kit, std::vector<std::uint8_t>& rgb);

// The page pixel in the middle of the page cell whose character the latest text written
// at terminal cell (column, row) shows there; false where no text lies.
bool page_point_of_text(const std::vector<PlacedText>& texts, int column, int row, int& x, int& y);

enum class TerminalColors { Direct, Indexed256, Indexed16 };

// The page's background: the colour its outermost rows and columns show most.
std::uint8_t page_background(const Kit& kit);

// Cursor moves, colours and characters, with the attributes reset at the end. The cells
// around the picture, right of it (where earlier text may have reached) and below it, are
// first cleared in the palette's colour background, so that the picture does not stand on
// the terminal's own.
std::string text_sequences(const std::vector<PlacedText>& texts, const TextGrid& grid, const Palette& palette,
                           TerminalColors colors, std::uint8_t background);

}  // namespace platform
