/*
 * Turns grid cells into UTF-8 by mapping each code to one Unicode character and appending its
 * encoding. A whole box is handled row by row, each row trimmed first and then passed to the
 * function for single rows.
 */
#include "typeset/output_box_text.h"

#include "platform/console/cp437.h"

namespace typeset {
namespace {

// What the stroke font draws for a cell, as one character.
char32_t shown_character(char code) {
  switch (code) {
    case PIECE_HORIZONTAL: return U'─';
    case PIECE_VERTICAL: return U'│';
    case PIECE_RADICAL_TOP: return U'┌';
    case PIECE_RADICAL_FOOT: return U'⎷';
    case PIECE_LEFT_TOP: return U'⎛';
    case PIECE_RIGHT_TOP: return U'⎞';
    case PIECE_LEFT_BOTTOM: return U'⎝';
    case PIECE_RIGHT_BOTTOM: return U'⎠';
    case '?': return U'·';  // the display text of a product
    case '$': return U'π';
    // The cast keeps codes above 127 from becoming negative where char is signed.
    default: return platform::cp437_to_unicode(static_cast<std::uint8_t>(code));
  }
}

}  // namespace

std::string output_box_text(const OutputBox& box) {
  std::string text;
  for (int row = 0; row < box.height; ++row) {
    const std::string& cells = box.rows[row];
    // For a blank row the search returns npos, and npos + 1 wraps to 0, so the row becomes an
    // empty line.
    text += output_cells_text(std::string_view(cells).substr(0, cells.find_last_not_of(' ') + 1));
    text += '\n';
  }
  return text;
}

std::string output_cells_text(std::string_view cells) {
  std::string text;
  for (char code : cells) platform::append_utf8(text, shown_character(code));
  return text;
}

}  // namespace typeset
