/*
 * Paints a laid-out tree into a grid of characters. The grid gets the size of the root's box and
 * is filled with blanks, then a walk over the tree lets each node write its own symbol from its
 * glyph cell, with bars, brackets and radicals stretched to the measured size. All writes end in
 * one function that checks them against the box's width and height, so these must be set before
 * the walk.
 */
#include "typeset/output_box.h"

#include <new>

#include "engine/token_kind.h"

namespace typeset {
namespace {

using namespace engine;

// Writes one cell; a cell outside the grid is skipped rather than corrupting memory.
void put(OutputBox& box, int row, int column, char ch) {
  if (row < 0 || row >= box.height || column < 0 || column >= box.width) return;
  box.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = ch;
}

void put_text(OutputBox& box, int row, int column, const std::string& text) {
  for (char ch : text) put(box, row, column++, ch);
}

// A one-cell operand makes a 2 x 2 box: corner and one overbar cell on top, the foot below, and no
// vertical, since that loop covers only rows strictly between.
void render_sqrt(OutputBox& box, const OutputNode& n) {
  const int r = n.glyph_row, c = n.glyph_col;
  put(box, r, c, PIECE_RADICAL_TOP);
  for (int col = c + 1; col <= c + n.width - 1; ++col) put(box, r, col, PIECE_HORIZONTAL);
  for (int row = r + 1; row <= r + n.height - 2; ++row) put(box, row, c, PIECE_VERTICAL);
  put(box, r + n.height - 1, c, PIECE_RADICAL_FOOT);
}

void render_group(OutputBox& box, const OutputNode& n) {
  const int r = n.glyph_row, left = n.glyph_col, right = n.glyph_col + n.width - 1;
  // The tall pieces need separate top and bottom rows, so a single row uses plain parentheses. At
  // height 2 the loop below does not run and the ends meet.
  if (n.height <= 1) {
    put(box, r, left, '(');
    put(box, r, right, ')');
    return;
  }
  put(box, r, left, PIECE_LEFT_TOP);
  put(box, r, right, PIECE_RIGHT_TOP);
  for (int row = r + 1; row <= r + n.height - 2; ++row) {
    put(box, row, left, PIECE_VERTICAL);
    put(box, row, right, PIECE_VERTICAL);
  }
  put(box, r + n.height - 1, left, PIECE_LEFT_BOTTOM);
  put(box, r + n.height - 1, right, PIECE_RIGHT_BOTTOM);
}

void render_node(OutputBox& box, const OutputNode& n) {
  switch (n.kind) {
    case KIND_DIV:
      for (int col = n.glyph_col; col <= n.glyph_col + n.width - 1; ++col)
        put(box, n.glyph_row, col, PIECE_HORIZONTAL);
      return;
    case KIND_POW:
      // A power has no symbol; the raised position of the exponent shows it.
      return;
    case KIND_ABS:
      for (int row = n.glyph_row; row <= n.glyph_row + n.height - 1; ++row) {
        put(box, row, n.glyph_col, PIECE_VERTICAL);
        put(box, row, n.glyph_col + n.width - 1, PIECE_VERTICAL);
      }
      return;
    case KIND_SQRT:
      render_sqrt(box, n);
      return;
    case KIND_GROUP:
      render_group(box, n);
      return;
    default:
      put_text(box, n.glyph_row, n.glyph_col, n.text);
  }
}

void render_tree(OutputBox& box, const OutputNode* node) {
  if (!node) return;
  render_tree(box, node->left.get());
  render_tree(box, node->right.get());
  render_node(box, *node);
}

}  // namespace

void init_output_box(OutputBox& box) {
  box.rows.clear();
  box.width = 0;
  box.height = 0;
}

void render_output_box(const OutputNode* root, OutputBox& box) {
  // Nothing to draw leaves the box exactly as the caller passed it.
  if (!root || root->width <= 0 || root->height <= 0) return;
  try {
    box.rows.assign(static_cast<std::size_t>(root->height),
                    std::string(static_cast<std::size_t>(root->width), ' '));
  } catch (const std::bad_alloc&) {
    init_output_box(box);
    return;
  }
  // Set only once the rows exist, and before drawing: with a size of 0, put would skip every cell.
  box.width = root->width;
  box.height = root->height;
  render_tree(box, root);
}

void free_output_box(OutputBox& box) {
  // Swapping with a temporary gives the memory back, whereas the clear in init_output_box may keep
  // the capacity.
  std::vector<std::string>().swap(box.rows);
  box.width = 0;
  box.height = 0;
}

}  // namespace typeset
