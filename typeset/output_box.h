#pragma once
// The Output Box: the laid-out formula as rows of characters, where a few codes stand
// for pieces of lines (bars, radical strokes, bracket ends) that the stroke font joins up.
#include <cstdint>
#include <string>
#include <vector>

#include "typeset/output_node.h"

namespace typeset {

// Piece codes of the grid.
constexpr char PIECE_HORIZONTAL = 96;    // fraction bar, overbar of a radical
constexpr char PIECE_VERTICAL = 95;      // bars, radical vertical, middle of a tall bracket
constexpr char PIECE_RADICAL_TOP = 34;   // top corner of a radical
constexpr char PIECE_RADICAL_FOOT = 33;  // foot of a radical
constexpr char PIECE_LEFT_TOP = 123;     // ends of tall brackets
constexpr char PIECE_RIGHT_TOP = 124;
constexpr char PIECE_LEFT_BOTTOM = 125;
constexpr char PIECE_RIGHT_BOTTOM = 126;

struct OutputBox {
  std::vector<std::string> rows;  // height rows of width characters each
  std::int16_t width = 0;
  std::int16_t height = 0;
};

// No rows, width and height 0.
void init_output_box(OutputBox& box);

// The tree must be laid out and the box empty. Writes every node into a grid of the
// root's size. When memory for the grid runs out the box stays empty.
void render_output_box(const OutputNode* root, OutputBox& box);

// Frees the rows; the box is empty again. Freeing an empty box does nothing.
void free_output_box(OutputBox& box);

}  // namespace typeset
