#include "engine/node_stack.h"

#include "engine/number_text.h"
#include "engine/token_kind.h"

namespace engine {

NodeStack::~NodeStack() { release_stack(*this); }

// push_back leaves the vector as it was when it cannot grow; the node goes with the argument.
void push_node(NodeStack& stack, std::unique_ptr<ParseNode> node) { stack.nodes.push_back(std::move(node)); }

std::unique_ptr<ParseNode> pop_node(NodeStack& stack) {
  if (stack.nodes.empty()) return nullptr;
  std::unique_ptr<ParseNode> node = std::move(stack.nodes.back());
  stack.nodes.pop_back();
  return node;
}

// One tree at a time, each released without recursion; the vector keeps its room for the
// parser's next attempt.
void release_stack(NodeStack& stack) {
  while (!stack.nodes.empty()) {
    std::unique_ptr<ParseNode> node = pop_node(stack);
    free_parse_tree(node);
  }
}

std::unique_ptr<ParseNode> new_node(std::int16_t has_variable, std::int16_t kind, const char* text, Variant variant) {
  auto node = std::make_unique<ParseNode>();
  node->has_variable = has_variable;
  node->kind = kind;
  node->value = text_to_number(text);
  node->text = kind == KIND_VALUE ? text : display_name(kind, variant);
  return node;
}

void push_operator(NodeStack& stack, std::int16_t kind) {
  std::unique_ptr<ParseNode> node = new_node(0, kind, "0", stack.variant);
  if (operand_count(OPERATIONS[kind].syntax) == 2) node->right = pop_node(stack);
  node->left = pop_node(stack);
  bool left_variable = node->left && node->left->has_variable;
  bool right_variable = node->right && node->right->has_variable;
  node->has_variable = left_variable || right_variable ? 1 : 0;
  push_node(stack, std::move(node));
}

}  // namespace engine
