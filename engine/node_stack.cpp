#include "engine/node_stack.h"

#include "engine/number_text.h"
#include "engine/token_kind.h"

namespace engine {

NodeStack::~NodeStack() { release_stack(*this); }

void push_node(NodeStack& stack, std::unique_ptr<ParseNode> node) {
  auto cell = std::make_unique<NodeCell>();
  cell->node = std::move(node);
  cell->below = std::move(stack.top);
  stack.top = std::move(cell);
}

std::unique_ptr<ParseNode> pop_node(NodeStack& stack) {
  if (!stack.top) return nullptr;
  std::unique_ptr<NodeCell> cell = std::move(stack.top);
  stack.top = std::move(cell->below);
  return std::move(cell->node);
}

void release_stack(NodeStack& stack) {
  while (stack.top) {
    std::unique_ptr<ParseNode> node = pop_node(stack);
    free_parse_tree(node);
  }
}

std::unique_ptr<ParseNode> new_node(std::int16_t has_variable, std::int16_t kind, const char* text) {
  auto node = std::make_unique<ParseNode>();
  node->has_variable = has_variable;
  node->kind = kind;
  node->value = text_to_number(text);
  node->text = kind == KIND_VALUE ? text : display_name(kind);
  return node;
}

void push_operator(NodeStack& stack, std::int16_t kind) {
  std::unique_ptr<ParseNode> node = new_node(0, kind, "0");
  if (kind >= KIND_ADD && kind <= KIND_POW) node->right = pop_node(stack);
  node->left = pop_node(stack);
  bool left_variable = node->left && node->left->has_variable;
  bool right_variable = node->right && node->right->has_variable;
  node->has_variable = left_variable || right_variable ? 1 : 0;
  push_node(stack, std::move(node));
}

}  // namespace engine
