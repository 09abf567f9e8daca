#include "engine/fold_constants.h"

#include "engine/evaluator.h"
#include "engine/parse_node.h"
#include "engine/token_kind.h"

namespace engine {

// Tested from the top, so each largest constant subtree is computed by one
// evaluation and collapses into one value node. Such a subtree reads no x or y.
std::int16_t fold_constants(std::unique_ptr<ParseNode>& root) {
  ParseNode* node = root.get();
  if (!node) return 1;
  if (node->has_variable || node->kind == KIND_VALUE) {
    return fold_constants(node->left) && fold_constants(node->right) ? 1 : 0;
  }
  if (!evaluate_tree(node, 0.0, 0.0, node->value)) return 0;
  node->kind = KIND_VALUE;
  free_parse_tree(node->left);
  free_parse_tree(node->right);
  return 1;
}

}  // namespace engine
