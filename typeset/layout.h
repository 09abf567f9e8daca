#pragma once
// Two-dimensional layout of an Output Tree on a grid of character cells: every node gets
// a box (width, height, baseline) and a place in the Output Box.
#include <cstdint>

#include "engine/variant.h"
#include "typeset/output_node.h"

namespace typeset {

// Inserts the needed groups, measures the tree, and places it at cell (0, 0), by the rules
// of the program variant (the plotter writes a function's power between name and argument).
void layout_output_tree(OutputNode* root, engine::Variant variant);

// Sets width, height and baseline of the node and of everything below it.
void measure_output_tree(OutputNode* node, engine::Variant variant);

// The cell is the top-left corner of the node's box; sets the positions of the node and
// of everything below it. Needs the measures.
void place_output_tree(OutputNode* node, std::int16_t column, std::int16_t row, engine::Variant variant);

}  // namespace typeset
