#pragma once
// Building the Output Tree from the Parser Tree, the groups the layout needs, and
// taking them out again for the selection.
#include <cstdint>
#include <memory>

#include "engine/parse_node.h"
#include "typeset/output_node.h"

namespace typeset {

// Copies the tree (none for none) and takes over every node's text: afterwards each
// copied ParseNode has an empty text. No memory: the program ends with status 1.
std::unique_ptr<OutputNode> build_output_tree(engine::ParseNode* node);

// Bottom-up: puts KIND_GROUP nodes around the operands that need parentheses.
// Returns the node's own kind, 0 for none.
std::int16_t insert_parentheses(OutputNode* node);

// Puts a new KIND_GROUP node between the link and the operand it held.
void wrap_in_group(std::unique_ptr<OutputNode>& link);

// Removes every group node and sets every parent link (parent is the root's: none).
// Layout fields are kept.
void strip_parentheses(std::unique_ptr<OutputNode>& link, OutputNode* parent = nullptr);

// Frees the tree and empties the link; an empty link is left alone.
void free_output_tree(std::unique_ptr<OutputNode>& link);

}  // namespace typeset
