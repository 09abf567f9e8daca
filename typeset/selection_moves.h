#pragma once
// Cursor-key moves over a stripped Output Tree. Sums and differences form one chain of
// terms, products another, so Left and Right walk along a chain as it is read. The marks
// into_left and into_right remember the way down, so Up then Down returns to the same term.
#include "typeset/output_node.h"

namespace typeset {

// Each returns the new selection, the node itself when there is nowhere to go.
OutputNode* move_down(OutputNode* node);
OutputNode* move_up(OutputNode* node);
OutputNode* move_left(OutputNode* node);
OutputNode* move_right(OutputNode* node);

// The innermost node whose box holds the Output Box cell (column, row), with the marks set
// on the way from the root as Down would have left them; nullptr, and no mark changed, for
// a cell outside the root's box. A link inside a chain, which Down passes by on its way to
// the terms, gives the chain.
OutputNode* select_cell(OutputNode* root, int column, int row);

}  // namespace typeset
