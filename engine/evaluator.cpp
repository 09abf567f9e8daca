#include "engine/evaluator.h"

#include <cmath>

#include "engine/evaluation_rules.h"
#include "engine/operations.h"
#include "engine/parse_node.h"

namespace engine {

namespace {

// A function of the operation table: its "no value" rule, then its library function.
// Kinds without a function store nothing and count as evaluated.
std::int16_t call_function(int kind, double l, double& result) {
  const Operation* row = find_operation(kind);
  if (!row || !row->function.given) return 1;
  if (has_no_value(row->no_value, l)) return 0;
  result = row->function.call(l);
  return 1;
}

}  // namespace

// The inner loop of both programs: one switch on the kind, no text, no allocation.
// The failure tests and the square are the shared rules of evaluation_rules.h; the
// functions are the rows of the operation table.
std::int16_t evaluate_tree(const ParseNode* node, double x, double y, double& result) {
  if (!node) return 1;
  double l = 0.0;
  double r = 0.0;
  // An empty link would succeed without storing; skipping the call saves two per leaf.
  if (node->left && !evaluate_tree(node->left.get(), x, y, l)) return 0;
  if (node->right && !evaluate_tree(node->right.get(), x, y, r)) return 0;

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
    case KIND_SIGN: result = sign_value(l); break;
    case KIND_PI:
    case KIND_E:
    case KIND_VALUE: result = node->value; break;
    case KIND_X: result = x; break;
    case KIND_Y: result = y; break;
    case KIND_GROUP: result = l; break;
    default: return call_function(node->kind, l, result);
  }
  return 1;
}

}  // namespace engine
