#include "engine/evaluator.h"

#include <cmath>

#include "engine/evaluation_rules.h"
#include "engine/globals.h"
#include "engine/parse_node.h"
#include "engine/token_kind.h"

namespace engine {

// The inner loop of both programs: one switch on the kind, no text, no allocation.
// The failure tests and the square are the shared rules of evaluation_rules.h.
std::int16_t evaluate_tree(const ParseNode* node, double& result) {
  if (!node) return 1;
  double l = 0.0;
  double r = 0.0;
  // An empty link would succeed without storing; skipping the call saves two per leaf.
  if (node->left && !evaluate_tree(node->left.get(), l)) return 0;
  if (node->right && !evaluate_tree(node->right.get(), r)) return 0;

  switch (node->kind) {
    case KIND_ADD: result = l + r; break;
    case KIND_SUB: result = l - r; break;
    case KIND_MUL: result = l * r; break;
    case KIND_DIV:
      if (division_fails(r)) return 0;
      result = l / r;
      break;
    case KIND_POW: result = squares_its_base(*node) ? l * l : std::pow(l, r); break;
    case KIND_PLUS: result = l; break;
    case KIND_MINUS: result = -l; break;
    case KIND_ABS: result = std::fabs(l); break;
    case KIND_ACOS:
      if (arc_fails(l)) return 0;
      result = std::acos(l);
      break;
    case KIND_ASIN:
      if (arc_fails(l)) return 0;
      result = std::asin(l);
      break;
    case KIND_ATAN: result = std::atan(l); break;
    case KIND_COSH: result = std::cosh(l); break;
    case KIND_COS: result = std::cos(l); break;
    case KIND_EXP: result = std::exp(l); break;
    case KIND_LN:
      if (logarithm_fails(l)) return 0;
      result = std::log(l);
      break;
    case KIND_LOG:
      if (logarithm_fails(l)) return 0;
      result = std::log10(l);
      break;
    case KIND_SINH: result = std::sinh(l); break;
    case KIND_SIN: result = std::sin(l); break;
    case KIND_SQRT:
      if (root_fails(l)) return 0;
      result = std::sqrt(l);
      break;
    case KIND_TANH: result = std::tanh(l); break;
    case KIND_TAN: result = std::tan(l); break;
    case KIND_CEIL: result = std::ceil(l); break;
    case KIND_FLOOR: result = std::floor(l); break;
    case KIND_SIGN: result = sign_value(l); break;
    case KIND_PI:
    case KIND_E:
    case KIND_VALUE: result = node->value; break;
    case KIND_X: result = current_x; break;
    case KIND_Y: result = current_y; break;
    case KIND_GROUP: result = l; break;
    default: break;  // nothing to store; the node counts as evaluated
  }
  return 1;
}

}  // namespace engine
