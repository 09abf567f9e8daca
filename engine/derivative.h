#pragma once
// The symbolic derivative of a Parser Tree with respect to x or y.
#include "engine/operations.h"
#include "engine/parse_node.h"
#include "engine/tidy_tree.h"

namespace engine {

// A new tree, tidied (tidy_tree.h), for a tree as Simplify Syntax leaves it (texts and
// values in place, not folded); variable is KIND_X or KIND_Y. The given tree is untouched.
// Each function follows its row's derivative by the chain rule; + - * / ^ follow the sum,
// product, quotient and power rules: u^c as c*u^(c-1)*u', c^u as c^u*ln(c)*u' (e^u as
// e^u*u', e being Euler's number), u^v as u^v*(v'*ln(u)+v*u'/u), c being free of the
// variable. Where the tree has no value the derivative may still have one (1/x is the
// derivative of ln(x) at -1 too): a caller that evaluates it asks the tree as well.
Tree derive(const ParseNode& tree, TokenKind variable);

}  // namespace engine
