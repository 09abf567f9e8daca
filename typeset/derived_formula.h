#pragma once
// The derivative of a formula, or of a part of one, with respect to x or y: the Output Tree
// read back as a Parser Tree, derived, and made an Output Tree again.
#include <memory>

#include "engine/operations.h"
#include "engine/parse_node.h"
#include "typeset/output_node.h"

namespace typeset {

// The Parser Tree the (sub)tree stands for, as Simplify Syntax left it: the same kinds,
// texts and values (a number's from its text), groups left out. None for none.
std::unique_ptr<engine::ParseNode> parse_tree_of(const OutputNode* node);

// The derivative of the part as a new Output Tree, not yet laid out.
std::unique_ptr<OutputNode> derived_output_tree(const OutputNode& part, engine::TokenKind variable);

}  // namespace typeset
