#pragma once
// Trees made as a person writes them: each node is made through the rules of its kind, so
// that no 0+u, u-0, 1*u, u*1, 0*u, u/1, u^1, u^0 or -(-u) is left, two numbers become one
// where the result is a short decimal, the number of a product stands first and a minus
// sign stands in front of a product or quotient. The derivative builds its trees with them.
//
// The nodes carry the texts the Output Tree takes over: a number its shortest text, any
// other node the display name of its kind in the operation table (the workbench's names).
#include <memory>

#include "engine/operations.h"
#include "engine/parse_node.h"

namespace engine {

using Tree = std::unique_ptr<ParseNode>;

// A number; a negative one is a minus sign before its magnitude, as the parser reads it.
Tree number_tree(double value);
// A leaf of its kind: pi, e, x or y.
Tree leaf_tree(TokenKind kind);
// A copy with the same kinds, texts and values.
Tree copy_tree(const ParseNode& node);

// A node of the kind over its operands (right only for + - * / ^), tidied by the rules
// of that kind; a kind with no rule of its own is made as it is.
Tree tidy_node(TokenKind kind, Tree left, Tree right = nullptr);

// Whether the subtree is made of numbers and arithmetic alone, with a finite value.
bool numeric_value(const ParseNode& node, double& value);

}  // namespace engine
