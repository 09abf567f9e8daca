#pragma once
// Groups of token kinds that the typesetting rules treat alike.
#include "engine/token_kind.h"

namespace typeset {

constexpr bool is_sum_or_difference(int kind) {
  return kind == engine::KIND_ADD || kind == engine::KIND_SUB;
}
constexpr bool is_prefix_sign(int kind) {
  return kind == engine::KIND_PLUS || kind == engine::KIND_MINUS;
}
// The operations and signs, kinds 1 to 7.
constexpr bool is_operator(int kind) {
  return kind >= engine::KIND_ADD && kind <= engine::KIND_MINUS;
}
// Functions written by their name: every function but abs and sqrt, which are drawn.
constexpr bool is_named_function(int kind) {
  return kind >= engine::KIND_ACOS && kind <= engine::KIND_SIGN && kind != engine::KIND_SQRT;
}

}  // namespace typeset
