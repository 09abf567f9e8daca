#include "typeset/derived_formula.h"

#include "engine/derivative.h"
#include "engine/number_text.h"
#include "engine/token_kind.h"
#include "typeset/output_tree.h"

namespace typeset {

std::unique_ptr<engine::ParseNode> parse_tree_of(const OutputNode* node) {
  if (!node) return nullptr;
  if (node->kind == engine::KIND_GROUP) return parse_tree_of(node->left.get());
  auto copy = std::make_unique<engine::ParseNode>();
  copy->kind = node->kind;
  copy->text = node->text;
  copy->left = parse_tree_of(node->left.get());
  copy->right = parse_tree_of(node->right.get());
  const bool variable = node->kind == engine::KIND_X || node->kind == engine::KIND_Y;
  copy->has_variable = variable || (copy->left && copy->left->has_variable) ||
                               (copy->right && copy->right->has_variable)
                           ? 1
                           : 0;
  if (node->kind == engine::KIND_VALUE) copy->value = engine::text_to_number(node->text.c_str());
  if (engine::syntax_of(node->kind) == engine::Syntax::Constant)
    copy->value = engine::text_to_number(engine::constant_text(node->kind));
  return copy;
}

std::unique_ptr<OutputNode> derived_output_tree(const OutputNode& part, engine::TokenKind variable) {
  std::unique_ptr<engine::ParseNode> derivative = engine::derive(*parse_tree_of(&part), variable);
  return build_output_tree(derivative.get());
}

}  // namespace typeset
