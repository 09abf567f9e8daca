#include "typeset/output_tree.h"

#include <cstdlib>
#include <new>
#include <utility>

#include "engine/token_kind.h"
#include "typeset/kind_classes.h"

namespace typeset {
namespace {

using namespace engine;

// Running out of memory for a node ends the program at once with exit status 1 and no
// message. std::exit is used (not _Exit) so that the console's exit hook still gives the
// terminal back.
std::unique_ptr<OutputNode> new_output_node() {
  try {
    return std::make_unique<OutputNode>();
  } catch (const std::bad_alloc&) {
    std::exit(1);
  }
}

// Which operands of a node of this kind get parentheses, given the operands' own kinds.
bool left_needs_group(int kind, int left_kind) {
  switch (kind) {
    case KIND_MUL:
    case KIND_PLUS:
    case KIND_MINUS:
      return is_sum_or_difference(left_kind);
    case KIND_POW:
      return is_operator(left_kind);
    default:
      return is_named_function(kind);
  }
}

bool right_needs_group(int kind, int right_kind) {
  switch (kind) {
    case KIND_ADD:
    case KIND_SUB:
      return is_sum_or_difference(right_kind);
    case KIND_MUL:
      return is_sum_or_difference(right_kind) || is_prefix_sign(right_kind);
    default:
      return false;
  }
}

}  // namespace

std::unique_ptr<OutputNode> build_output_tree(engine::ParseNode* node) {
  if (!node) return nullptr;
  std::unique_ptr<OutputNode> copy = new_output_node();
  copy->left = build_output_tree(node->left.get());
  copy->right = build_output_tree(node->right.get());
  copy->kind = node->kind;
  copy->text = std::move(node->text);
  node->text.clear();  // a moved-from string is not guaranteed empty
  return copy;
}

std::int16_t insert_parentheses(OutputNode* node) {
  if (!node) return 0;
  const int left_kind = insert_parentheses(node->left.get());
  const int right_kind = insert_parentheses(node->right.get());
  if (node->left && left_needs_group(node->kind, left_kind)) wrap_in_group(node->left);
  if (node->right && right_needs_group(node->kind, right_kind)) wrap_in_group(node->right);
  return node->kind;
}

void wrap_in_group(std::unique_ptr<OutputNode>& link) {
  std::unique_ptr<OutputNode> group = new_output_node();
  group->kind = KIND_GROUP;
  group->text = display_name(KIND_GROUP, Variant::Workbench);  // the same in both programs
  group->left = std::move(link);
  link = std::move(group);
}

void strip_parentheses(std::unique_ptr<OutputNode>& link, OutputNode* parent) {
  if (!link) return;
  strip_parentheses(link->left, link.get());
  if (link->kind == KIND_GROUP) {
    std::unique_ptr<OutputNode> group = std::move(link);
    link = std::move(group->left);
  }
  if (!link) return;  // a group always holds an operand; stay safe if one does not
  strip_parentheses(link->right, link.get());
  link->parent = parent;
}

void free_output_tree(std::unique_ptr<OutputNode>& link) { link.reset(); }

}  // namespace typeset
