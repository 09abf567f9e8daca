#pragma once
// Groups of token kinds that the typesetting rules treat alike, from the operation table.
#include "engine/operations.h"

namespace typeset {

constexpr bool is_sum_or_difference(int kind) {
  return kind == engine::KIND_ADD || kind == engine::KIND_SUB;
}
constexpr bool is_prefix_sign(int kind) { return engine::syntax_of(kind) == engine::Syntax::Sign; }
// The infix operations and the signs.
constexpr bool is_operator(int kind) {
  return engine::syntax_of(kind) == engine::Syntax::Infix || is_prefix_sign(kind);
}
constexpr bool is_infix(int kind) { return engine::syntax_of(kind) == engine::Syntax::Infix; }
// Functions: a name, then the operand in parentheses.
constexpr bool is_function(int kind) { return engine::syntax_of(kind) == engine::Syntax::Function; }
// Functions written by their name: every function but those drawn by shape (abs and sqrt).
constexpr bool is_named_function(int kind) {
  return is_function(kind) && !engine::OPERATIONS[kind].drawn_by_shape;
}
// Leaves written by their name: the constants and the variables.
constexpr bool is_named_leaf(int kind) {
  const engine::Syntax syntax = engine::syntax_of(kind);
  return syntax == engine::Syntax::Constant || syntax == engine::Syntax::Variable;
}

}  // namespace typeset
